/*
 * Checks the mapping between key codes and their names in both directions: KeyName gives the text
 * for a code, and KeyFromName finds the code again or returns nothing. One test walks the whole
 * enum, one pins the spelling of chosen names, and one covers input that stands for no key.
 */
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::KeyCode;
using engine::KeyFromName;
using engine::KeyName;

TEST(KeyCode, EveryKeyRoundTripsThroughItsName) {
  std::set<std::string> seen;
  // The walk runs up to Count, so a key added before Count is covered without a change here, and
  // it fails if that key has no name or repeats one.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string name(KeyName(key));
    SCOPED_TRACE("key " + std::to_string(i) + " named \"" + name + "\"");
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "None");
    EXPECT_TRUE(seen.insert(name).second) << "names are unique";
    EXPECT_EQ(KeyFromName(name), key);
  }
}

TEST(KeyCode, NamesAsBindingsWriteThem) {
  struct Case {
    std::string name;
    KeyCode key;
  };
  const std::vector<Case> cases = {
      {"A", KeyCode::A},           {"Z", KeyCode::Z},
      {"Alpha0", KeyCode::Alpha0}, {"Alpha9", KeyCode::Alpha9},
      {"Space", KeyCode::Space},   {"Return", KeyCode::Return},
      {"Escape", KeyCode::Escape}, {"Backspace", KeyCode::Backspace},
      {"Delete", KeyCode::Delete}, {"LeftArrow", KeyCode::LeftArrow},
      {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
      {"RightAlt", KeyCode::RightAlt}, {"F1", KeyCode::F1},
      {"F11", KeyCode::F11},       {"F12", KeyCode::F12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(KeyName(c.key), c.name);
  }
}

TEST(KeyCode, UnknownNamesAndCodesAreRefused) {
  // Matching is exact in case and spacing, so "a", "return" and " A" all fail.
  for (const char* name : {"", "None", "a", "return", "F13", "Alpha10", "Enter", " A"}) {
    EXPECT_FALSE(KeyFromName(name).has_value()) << "\"" << name << "\"";
  }
  EXPECT_EQ(KeyName(KeyCode::None), "None");
  // Count lies just past the last key and -3 lies below the first, so both ends of the range fall
  // back to "None". That name can be printed but is not accepted when read back.
  EXPECT_EQ(KeyName(KeyCode::Count), "None");
  EXPECT_EQ(KeyName(static_cast<KeyCode>(-3)), "None");
}

}  // namespace
