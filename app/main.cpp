/*
 * Turns the command line, without the program name, into options; bad options exit with 2, help
 * with 0, and otherwise the game's code is returned.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = lintas::app::ParseOptions(args, &error);
  if (!options) {
    std::cerr << "lintas: " << error << "\n" << lintas::app::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << lintas::app::UsageText();
    return 0;
  }
  return lintas::app::RunGame(*options);
}
