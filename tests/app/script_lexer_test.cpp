/*
 * Checks that a script line is split into words, with quotes, escapes and comments handled, and
 * that broken quoting is refused with an error text.
 */
#include "app/script_lexer.h"

#include <gtest/gtest.h>

namespace lintas::app {
namespace {

std::vector<std::string> Texts(std::string_view line) {
  std::string error;
  auto words = SplitScriptLine(line, &error);
  EXPECT_TRUE(words) << error;
  std::vector<std::string> texts;
  if (words) for (const auto& w : *words) texts.push_back(w.text);
  return texts;
}

TEST(ScriptLexerTest, SplitsWordsQuotesAndComments) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts("  dt   0.02  "), (V{"dt", "0.02"}));
  EXPECT_EQ(Texts("expect text A.b \"  0.0\\n\\n\"  # speed"), (V{"expect", "text", "A.b", "  0.0\n\n"}));
  // Inside quotes `#` is plain text, and the escapes for a quote and a backslash give the bare
  // character.
  EXPECT_EQ(Texts("pref string K \"a \\\"b\\\" \\\\ # not a comment\""), (V{"pref", "string", "K", "a \"b\" \\ # not a comment"}));
  EXPECT_EQ(Texts("# only a comment"), V{});
  EXPECT_EQ(Texts("call X Y \"\""), (V{"call", "X", "Y", ""}));
}

TEST(ScriptLexerTest, RefusesBrokenQuotes) {
  // Three separate faults: a quote never closed, the escape \t, and a backslash with nothing after
  // it.
  for (std::string_view line : {"expect log \"open", "pref string K \"bad \\t escape\"", "x \"ends in \\"}) {
    std::string error;
    EXPECT_FALSE(SplitScriptLine(line, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
}  // namespace lintas::app
