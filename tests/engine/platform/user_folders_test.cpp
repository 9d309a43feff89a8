/*
 * Checks how the user's special folders are found: the text of a user-dirs file goes through
 * UserFolders::Parse or Load, and a SpecialFolder is then looked up in the result. The earlier
 * tests pass the home folder in, so they don't depend on the machine's environment; the last one
 * sets the real variables and goes through SpecialFolderPath. Log messages are captured, because a
 * refused line must be reported while an absent file must not.
 */
#include "engine/platform/user_folders.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

using engine::SpecialFolder;
using engine::UserFolders;
using Path = std::filesystem::path;

const Path kHome = "/home/ana";

// One line parsed as a whole file. `expected` is what `folder` resolves to afterwards, and `warns`
// says whether the line must be reported.
struct LineCase {
  const char* line;
  SpecialFolder folder;
  Path expected;
  bool warns;
};

TEST(UserFoldersTest, EachFormOfAUserDirsLine) {
  // Three groups: lines that are accepted, lines that say nothing about the folder asked for (a
  // comment, another key), and lines that are refused. The last two groups both end at the English
  // default under the home folder, so only `warns` tells them apart: "dokumen" is neither absolute
  // nor under $HOME, so Documents stays /home/ana/Documents and a warning appears.
  const std::vector<LineCase> cases = {
      {R"(XDG_PICTURES_DIR="$HOME/Gambar")", SpecialFolder::Pictures, "/home/ana/Gambar", false},
      {R"(XDG_DOWNLOAD_DIR="$HOME/Unduhan Saya")", SpecialFolder::Downloads, "/home/ana/Unduhan Saya", false},
      {R"(XDG_DOCUMENTS_DIR="/data/dokumen")", SpecialFolder::Documents, "/data/dokumen", false},
      {R"(XDG_DESKTOP_DIR="$HOME/")", SpecialFolder::Desktop, "/home/ana", false},
      {R"(XDG_MUSIC_DIR="$HOME")", SpecialFolder::Music, "/home/ana", false},
      {R"(XDG_MUSIC_DIR="$HOME//Lagu")", SpecialFolder::Music, "/home/ana/Lagu", false},
      {R"(XDG_MUSIC_DIR="$HOME/Lagu \"Lama\" \\ \$x")", SpecialFolder::Music, "/home/ana/Lagu \"Lama\" \\ $x", false},
      {"  XDG_PICTURES_DIR=\"$HOME/Foto\"   # trailing comment\r", SpecialFolder::Pictures, "/home/ana/Foto", false},
      {"XDG_PICTURES_DIR=$HOME/Foto", SpecialFolder::Pictures, "/home/ana/Foto", false},
      {"# XDG_PICTURES_DIR=\"$HOME/Komentar\"", SpecialFolder::Pictures, "/home/ana/Pictures", false},
      {R"(XDG_VIDEOS_DIR="$HOME/Video")", SpecialFolder::Pictures, "/home/ana/Pictures", false},
      {R"(XDG_DOCUMENTS_DIR="dokumen")", SpecialFolder::Documents, "/home/ana/Documents", true},
      {R"(XDG_DOCUMENTS_DIR="$HOMEX/dokumen")", SpecialFolder::Documents, "/home/ana/Documents", true},
      {R"(XDG_DOCUMENTS_DIR="${HOME}/dokumen")", SpecialFolder::Documents, "/home/ana/Documents", true},
      {R"(XDG_DOCUMENTS_DIR="$HOME/unclosed)", SpecialFolder::Documents, "/home/ana/Documents", true},
      {"XDG_DOCUMENTS_DIR=", SpecialFolder::Documents, "/home/ana/Documents", true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    // A new capture for each case, so a warning from one line can't satisfy the check of the next.
    platform_test::LogCapture log;
    const UserFolders folders = UserFolders::Parse(c.line, kHome, "user-dirs.dirs");
    EXPECT_EQ(folders.Path(c.folder), c.expected);
    // Compares in both directions: a missing warning fails, and so does a needless one. The number
    // is 1 because each case is a single line.
    EXPECT_EQ(log.Contains("user-dirs.dirs:1: "), c.warns);
  }
}

// Folders the file doesn't name, such as Documents, keep their default, and one refused line
// doesn't spoil the others. Music is on the seventh line of the text, comment line included, hence
// "dirs:7:".
TEST(UserFoldersTest, AWholeFileOverTheEnglishDefaults) {
  const char* text =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_DOWNLOAD_DIR=\"$HOME/Unduhan\"\n"
      "XDG_TEMPLATES_DIR=\"$HOME/Templat\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Gambar\"\n"
      "XDG_PICTURES_DIR=\"/srv/foto\"\n"
      "XDG_MUSIC_DIR=\"Musik\"\n";
  platform_test::LogCapture log;
  const UserFolders folders = UserFolders::Parse(text, kHome, "dirs");
  EXPECT_EQ(folders.Path(SpecialFolder::Home), "/home/ana");
  EXPECT_EQ(folders.Path(SpecialFolder::Desktop), "/home/ana/Desktop");
  EXPECT_EQ(folders.Path(SpecialFolder::Documents), "/home/ana/Documents");
  EXPECT_EQ(folders.Path(SpecialFolder::Downloads), "/home/ana/Unduhan");
  EXPECT_EQ(folders.Path(SpecialFolder::Music), "/home/ana/Music");
  EXPECT_EQ(folders.Path(SpecialFolder::Pictures), "/srv/foto") << "the later line wins";
  EXPECT_TRUE(log.Contains("dirs:7: XDG_MUSIC_DIR"));
}

// Neither the file nor its folder "none" is created here. That is an ordinary state, so nothing
// may be logged.
TEST(UserFoldersTest, AMissingFileGivesTheEnglishDefaultsQuietly) {
  platform_test::TempFolder folder;
  platform_test::LogCapture log;
  const UserFolders folders = UserFolders::Load(folder / "none" / "user-dirs.dirs", kHome);
  EXPECT_EQ(folders.Path(SpecialFolder::Pictures), "/home/ana/Pictures");
  EXPECT_EQ(folders.Path(SpecialFolder::Downloads), "/home/ana/Downloads");
  EXPECT_EQ(folders.Path(SpecialFolder::Desktop), "/home/ana/Desktop");
  EXPECT_TRUE(log.Messages().empty());
}

TEST(UserFoldersTest, TheFileIsUnderXdgConfigHomeOnlyWhenThatIsAbsolute) {
  EXPECT_EQ(engine::UserDirsFile("/etc/ana", kHome), "/etc/ana/user-dirs.dirs");
  EXPECT_EQ(engine::UserDirsFile("", kHome), "/home/ana/.config/user-dirs.dirs");
  EXPECT_EQ(engine::UserDirsFile("relative/config", kHome), "/home/ana/.config/user-dirs.dirs");
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied into a string at once, since the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty `old_` means the variable was not set at all, which differs from being set to an
    // empty string, so it is removed again.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Not copied: the name must outlive this object, as the string literals used below do.
  const char* name_;
  std::optional<std::string> old_;
};

// The settings file lies outside the home folder, so "Gambar" can only be found by following
// XDG_CONFIG_HOME, while its $HOME must still expand to HOME. `folder` is declared first and so
// destroyed last, after both variables are restored.
TEST(UserFoldersTest, SpecialFolderPathReadsTheUsersOwnFile) {
  platform_test::TempFolder folder;
  platform_test::WriteFile(folder / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Gambar\"\n");
  ScopedEnv home("HOME", (folder / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (folder / "config").string());

  EXPECT_EQ(engine::SpecialFolderPath(SpecialFolder::Home), folder / "home");
  EXPECT_EQ(engine::SpecialFolderPath(SpecialFolder::Pictures), folder / "home" / "Gambar");
  EXPECT_EQ(engine::SpecialFolderPath(SpecialFolder::Music), folder / "home" / "Music");
}

}  // namespace
