#pragma once
// Splits scenario-script lines into words: blanks separate words, `#` outside quotes starts a
// comment, text in double quotes is one word with \" \\ and \n escapes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintas::app {

struct ScriptWord {
  std::string text;
  bool quoted = false;
};

struct ScriptLine {
  int number = 0;
  std::vector<ScriptWord> words;
};

// Returns the words, or an error message for an unclosed quote or an unknown escape.
std::optional<std::vector<ScriptWord>> SplitScriptLine(std::string_view line, std::string* error);

}  // namespace lintas::app
