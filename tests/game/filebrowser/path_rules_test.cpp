/*
 * Feeds literal paths to the path helpers and compares the returned text, with tables for the
 * extension rules and single checks for parents, names, joins and trimming.
 */
#include "game/filebrowser/path_rules.h"

#include <gtest/gtest.h>

namespace lintas::path_rules {
namespace {

// The extension runs from the last dot of the last component and keeps its case. In "/a.b/photo"
// the dot belongs to the folder, so the result is empty, and so it is when nothing follows the
// dot.
TEST(PathRules, Extensions) {
  const std::pair<const char*, const char*> cases[] = {
      {"photo.png", ".png"}, {"/a/b/photo.PNG", ".PNG"}, {"photo", ""},     {"photo.", ""},
      {".bashrc", ".bashrc"}, {"/a.b/photo", ""},        {"x.tar.gz", ".gz"}, {"", ""},
  };
  for (const auto& [path, extension] : cases) EXPECT_EQ(ExtensionOf(path), extension) << path;
}

TEST(PathRules, WithExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"/f/photo", ".png", "/f/photo.png"},     {"/f/photo.jpg", ".png", "/f/photo.png"},
      {"/f/photo.", "png", "/f/photo.png"},     {"/f.d/photo", ".png", "/f.d/photo.png"},
      {"/f/.png", ".jpg", "/f/.jpg"},           {"photo.tar.gz", ".png", "photo.tar.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithExtension(c.path, c.extension), c.expected) << c.path;
}

TEST(PathRules, ParentsNamesJoinsAndTrims) {
  EXPECT_EQ(ParentOf("/a/b"), "/a");
  EXPECT_EQ(ParentOf("/a/b/"), "/a");
  EXPECT_EQ(ParentOf("/a"), "/");
  EXPECT_EQ(ParentOf("/"), "");
  // Repeated slashes count as the root, which has no parent and gives an empty string.
  EXPECT_EQ(ParentOf("//"), "");
  EXPECT_EQ(FileNameOf("/a/b c.png"), "b c.png");
  EXPECT_EQ(FileNameOf("/a/b/"), "b");
  EXPECT_EQ(FileNameOf("/"), "/");
  EXPECT_EQ(Join("/a", "b.png"), "/a/b.png");
  EXPECT_EQ(Join("/a", "/elsewhere/b.png"), "/elsewhere/b.png");
  EXPECT_EQ(Trim(" \t photo \n"), "photo");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_TRUE(SameExtension(".PNG", ".png"));
  EXPECT_FALSE(SameExtension(".png", "png"));
}

}  // namespace
}  // namespace lintas::path_rules
