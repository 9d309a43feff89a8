#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lintas::app {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scriptPath;        // --script FILE
  std::string prefsPath;         // --prefs PATH
  bool memoryPrefs = false;      // --memory-prefs
  std::string scene;             // --scene NAME (default: the start scene)
  long long frames = -1;         // --frames N (-1: until asked to quit)
  float frameSeconds = 1.0f / 60.0f;  // --dt SECONDS, headless frame time
  bool window = false;           // --window: a window even for a script
  std::string screenshotPath;    // --screenshot PATH (a window; after --frames N or the script)
  std::string benchScene;        // --bench-render SCENE
  bool mouseAsTouch = false;     // --mouse-as-touch
};

// Returns the options, or nothing with `error` set for an unknown or incomplete option.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string UsageText();

}  // namespace lintas::app
