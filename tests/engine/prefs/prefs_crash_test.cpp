// A process killed at any moment loses no write that had returned, and leaves a file that opens
// as it is: no damage, nothing moved aside.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace {

using engine::PrefsStore;
using prefs_test::TempFolder;

constexpr int kRounds = 20;
// "Latest" holds round * kRoundStride + step, so each round's values stay apart.
constexpr int kRoundStride = 1'000'000;

std::string StepKey(int round, int step) {
  return "r" + std::to_string(round) + "-" + std::to_string(step);
}

// Each step writes a key of its own (of the three types in turn), then overwrites "Latest", and
// only then reports the step number to the parent.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
  engine::SetLogToStderr(false);
  auto store = PrefsStore::Open(file);
  for (int step = 0;; ++step) {
    const std::string key = StepKey(round, step);
    switch (step % 3) {
      case 0: store->SetInt(key, step); break;
      case 1: store->SetFloat(key, step * 0.25f); break;
      default: store->SetString(key, "value " + std::to_string(step)); break;
    }
    store->SetInt("Latest", round * kRoundStride + step);
    if (write(reportFd, &step, sizeof step) != sizeof step) _exit(1);
  }
}

// Collects the child's reports until `killAfter` has passed, kills it, then drains the pipe.
std::vector<int> KillAfter(pid_t child, int reportFd, std::chrono::milliseconds killAfter) {
  std::vector<int> steps;
  std::string pending;
  const auto deadline = std::chrono::steady_clock::now() + killAfter;
  auto readAvailable = [&](int timeoutMs) {
    pollfd readable{reportFd, POLLIN, 0};
    if (poll(&readable, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t size = read(reportFd, buffer, sizeof buffer);
    if (size <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(size));
    for (; pending.size() >= sizeof(int); pending.erase(0, sizeof(int))) {
      int step = 0;
      std::memcpy(&step, pending.data(), sizeof step);
      steps.push_back(step);
    }
    return true;
  };
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    readAvailable(static_cast<int>(left.count()) + 1);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended early";
  while (readAvailable(0)) {
  }
  return steps;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* connection = nullptr;
  // Read-only, so the check sees the files exactly as the killed process left them.
  sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  std::string result;
  sqlite3_exec(
      connection, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
        return 0;
      },
      &result, nullptr);
  if (result.empty()) result = sqlite3_errmsg(connection);
  sqlite3_close(connection);
  return result;
}

TEST(PrefsCrashTest, EveryReportedWriteSurvivesSigkillAtARandomMoment) {
  TempFolder folder;
  const auto file = folder / "prefs.db";
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> killAfterMs(1, 60);
  std::map<std::string, engine::PrefValue> reported;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunWriter(file, round, pipeFds[1]);
    }
    close(pipeFds[1]);
    const std::vector<int> steps =
        KillAfter(child, pipeFds[0], std::chrono::milliseconds(killAfterMs(random)));
    close(pipeFds[0]);

    for (int step : steps) {
      const std::string key = StepKey(round, step);
      if (step % 3 == 0) reported[key] = step;
      if (step % 3 == 1) reported[key] = step * 0.25f;
      if (step % 3 == 2) reported[key] = "value " + std::to_string(step);
    }

    ASSERT_EQ(IntegrityCheck(file), "ok");
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_TRUE(folder.EntriesContaining(".corrupt-").empty());
    int lost = 0;
    for (const auto& [key, value] : reported) {
      const bool same = std::visit(
          [&, &key = key](const auto& expected) {
            using T = std::decay_t<decltype(expected)>;
            if constexpr (std::is_same_v<T, int>) return store->GetInt(key, ~expected) == expected;
            if constexpr (std::is_same_v<T, float>) return store->GetFloat(key, -1.0f) == expected;
            if constexpr (std::is_same_v<T, std::string>) return store->GetString(key) == expected;
          },
          value);
      lost += !same;
    }
    EXPECT_EQ(lost, 0) << "of " << reported.size() << " reported writes";
    if (!steps.empty()) {
      // The write after the last report may have committed too.
      const int latest = store->GetInt("Latest");
      EXPECT_GE(latest, round * kRoundStride + steps.back());
      EXPECT_LE(latest, round * kRoundStride + steps.back() + 1);
    }
  }
  EXPECT_GT(reported.size(), 0u) << "no writer ever reported a write";
}

}  // namespace
