/*
 * Checks that MoveAside renames a file, with its SQLite companions, to a name stamped with a local
 * time, and that it reports failure through its result. The time is passed in, so the tests can
 * expect exact names. Each test works in a temporary folder of its own and compares file contents
 * to see which file ended up where.
 */
#include "engine/prefs/move_aside.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "prefs_test_support.h"

namespace {

using engine::MoveAside;
using engine::MoveAsideResult;
using prefs_test::ReadBytes;
using prefs_test::TempFolder;
using prefs_test::WriteBytes;

// std::tm counts years from 1900 and months from zero, so December 2026 is stored as 126 and 11.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Built from local time, so the expected stamp 20261222-210455 is the same in any time zone.
const std::time_t kEvening = LocalTime(2026, 12, 22, 21, 4, 55);

TEST(MoveAsideTest, NamesTheFileAfterTheLocalTime) {
  TempFolder folder;
  WriteBytes(folder / "prefs.db", "old");
  const MoveAsideResult result = MoveAside(folder / "prefs.db", kEvening);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.aside, folder / "prefs.db.corrupt-20261222-210455");
  EXPECT_EQ(ReadBytes(result.aside), "old");
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db"));
}

// A name counts as taken when the file or any of its companions exists, so that no move ever
// overwrites anything.
TEST(MoveAsideTest, CountsOnPastTakenNamesAndOverwritesNothing) {
  TempFolder folder;
  const std::string base = "prefs.db.corrupt-20261222-210455";
  WriteBytes(folder / base, "first");
  // Only a companion of "-2" exists, not the file itself. The plain name is taken by `base`, "-2"
  // by this journal, so the move must end at "-3".
  WriteBytes(folder / (base + "-2-wal"), "second's journal");
  WriteBytes(folder / "prefs.db", "third");

  const MoveAsideResult result = MoveAside(folder / "prefs.db", kEvening);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.aside, folder / (base + "-3"));
  EXPECT_EQ(ReadBytes(result.aside), "third");
  EXPECT_EQ(ReadBytes(folder / base), "first");
  EXPECT_EQ(ReadBytes(folder / (base + "-2-wal")), "second's journal");
}

TEST(MoveAsideTest, CompanionsMoveUnderTheMatchingNames) {
  TempFolder folder;
  WriteBytes(folder / "prefs.db", "main");
  WriteBytes(folder / "prefs.db-wal", "wal");
  WriteBytes(folder / "prefs.db-shm", "shm");

  const MoveAsideResult result = MoveAside(folder / "prefs.db", kEvening);
  ASSERT_TRUE(result.ok) << result.error;
  const std::string aside = result.aside.string();
  EXPECT_EQ(ReadBytes(aside + "-wal"), "wal");
  EXPECT_EQ(ReadBytes(aside + "-shm"), "shm");
  // There was no journal to move, so none may appear under the new name.
  EXPECT_FALSE(std::filesystem::exists(aside + "-journal"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-wal"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-shm"));
}

// A failed move must leave nothing behind, neither under the old name nor the new one.
TEST(MoveAsideTest, AFileThatCannotBeRenamedIsReportedWithItsPath) {
  TempFolder folder;
  const MoveAsideResult result = MoveAside(folder / "missing.db", kEvening);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find((folder / "missing.db").string()), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
