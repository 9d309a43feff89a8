/*
 * Splits one script line into words in a single left-to-right pass, remembering for each word
 * whether it was quoted.
 */
#include "app/script_lexer.h"

namespace lintas::app {

std::optional<std::vector<ScriptWord>> SplitScriptLine(std::string_view line, std::string* error) {
  std::vector<ScriptWord> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') { ++i; continue; }
    // Tested only where a word would start, so a#b stays one word.
    if (ch == '#') break;
    ScriptWord word;
    if (ch != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.text += line[i++];
      words.push_back(std::move(word));
      continue;
    }
    // Set before reading the content, so "" still yields an empty word.
    word.quoted = true;
    ++i;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') { closed = true; break; }
      if (c != '\\') { word.text += c; continue; }
      // A backslash ending the line leaves closed false and is reported as an unclosed quote.
      if (i >= line.size()) break;
      const char escaped = line[i++];
      if (escaped == 'n') word.text += '\n';
      else if (escaped == '"' || escaped == '\\') word.text += escaped;
      else {
        *error = std::string("unknown escape \\") + escaped + " (use \\\", \\\\ or \\n)";
        return std::nullopt;
      }
    }
    if (!closed) {
      *error = "a quoted text is not closed";
      return std::nullopt;
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace lintas::app
