/*
 * Starts real programs through LaunchDetached and checks that an argument arrives unsplit and that
 * kinds of failure are told apart. A started program runs on its own, so the first test polls for
 * the file it creates; the second needs no waiting, because each failure is already in the
 * returned result.
 */
#include "engine/platform/program_launcher.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform_test_support.h"

namespace {

using engine::LaunchDetached;
using engine::LaunchResult;
using engine::LaunchStatus;

// The launched program runs detached, so its effect is awaited, boundedly.
bool AppearsWithin(const std::filesystem::path& file, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, for a file that appeared during the final sleep.
  return std::filesystem::exists(file);
}

TEST(ProgramLauncherTest, AnArgumentFullOfShellSyntaxReachesTheProgramWhole) {
  platform_test::TempFolder folder;
  // A shell would split this at the blanks and the ';', and run the $(...) and `...`.
  const std::string name = "a b;touch pwned&&$(touch pwned2) `touch pwned3` *";
  const LaunchResult result = LaunchDetached({"touch", (folder / name).string()});
  ASSERT_EQ(result.status, LaunchStatus::Started) << result.error;

  ASSERT_TRUE(AppearsWithin(folder / name, std::chrono::seconds(10)));
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    entries.push_back(entry.path().filename().string());
  }
  // Split at its first blank, the argument would have left a file named "a" here and not the whole
  // name.
  EXPECT_EQ(entries, std::vector<std::string>{name});
}

TEST(ProgramLauncherTest, WhatCannotBeStartedIsToldApart) {
  platform_test::TempFolder folder;
  const std::filesystem::path notExecutable = folder / "plain.txt";
  platform_test::WriteFile(notExecutable, "not a program\n");
  // Executable, but no format the kernel knows and no #! line: exec itself fails.
  const std::filesystem::path noFormat = folder / "garbage";
  // Four control bytes and seven letters make 11. The \x04 escape ends before the g, which is no
  // hex digit.
  platform_test::WriteFile(noFormat, std::string("\x01\x02\x03\x04garbage", 11));
  ::chmod(noFormat.c_str(), 0700);

  EXPECT_EQ(LaunchDetached({}).status, LaunchStatus::Failed);
  EXPECT_EQ(LaunchDetached({"lintas-no-such-program-here"}).status, LaunchStatus::ProgramNotFound);
  EXPECT_EQ(LaunchDetached({(folder / "missing").string()}).status, LaunchStatus::ProgramNotFound);
  // A file without execute permission counts as not found, the same as a missing one.
  EXPECT_EQ(LaunchDetached({notExecutable.string()}).status, LaunchStatus::ProgramNotFound);
  const engine::LaunchResult failed = LaunchDetached({noFormat.string()});
  EXPECT_EQ(failed.status, LaunchStatus::Failed);
  // The caller gets the error number of the failed exec itself, not just the status.
  EXPECT_EQ(failed.error, ENOEXEC);
}

}  // namespace
