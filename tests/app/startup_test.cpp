// Starts the real program the way a player's machine would and checks what it leaves behind.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. Clearing the folder first matters because an id can come round again after a run
    // that never reached TearDown.
    home_ = fs::temp_directory_path() /
            ("lintas-startup-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  // Runs lintas with LINTAS_HOME set to the test's folder; returns its exit code.
  int Run(const std::string& arguments) {
    // The shell sees this line, so the paths are quoted to survive spaces. `arguments` goes in as
    // it is, to hold several words, which leaves callers to quote their own paths. Each run
    // overwrites out.txt.
    const std::string command = "LINTAS_HOME='" + home_.string() + "' '" LINTAS_LINTAS_EXE "' " + arguments +
                                " >'" + (home_ / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path home_;
};

TEST_F(StartupTest, GarbageStoreIsKeptAsideAndTheGameStartsFresh) {
  const std::string garbage(4096, '\x5a');
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the program starts.
  std::ofstream(home_ / "prefs.sqlite", std::ios::binary) << garbage;

  ASSERT_EQ(Run("--headless --frames 3"), 0) << Read(home_ / "out.txt");

  fs::path aside;
  for (const auto& entry : fs::directory_iterator(home_)) {
    // The rest of the name varies, so the file is found by its prefix.
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) aside = entry.path();
  }
  ASSERT_FALSE(aside.empty()) << "no .corrupt- file next to the store";
  EXPECT_EQ(Read(aside), garbage);
  EXPECT_NE(Read(home_ / "lintas.log").find(aside.string()), std::string::npos) << "the log names the kept file";
  EXPECT_TRUE(fs::exists(home_ / "prefs.sqlite"));
}

TEST_F(StartupTest, UnwritableStoreFolderRunsInMemoryAndSaysSoOnce) {
  // Tests may run as root, where permissions do not stop writes: a file in the folder's place does.
  std::ofstream(home_ / "blocked") << "not a folder";
  const fs::path store = home_ / "blocked" / "prefs.sqlite";
  const fs::path script = home_ / "writes.txt";
  // 10012 is the starting 10000 plus 5 and 7, so the second addition must see the first although
  // no file can be written. Several writes also give the message a chance to repeat.
  std::ofstream(script) << "call Keuangan ClearData\ncall Keuangan AddCurrency 5\ncall Keuangan AddCurrency 7\n"
                           "expect pref Currency int 10012\nframes 5\n";

  ASSERT_EQ(Run("--headless --prefs '" + store.string() + "' --script '" + script.string() + "'"), 0) << Read(home_ / "out.txt");

  const std::string log = Read(home_ / "lintas.log");
  std::size_t mentions = 0;
  // Each search starts one character past the last hit; starting at the hit itself would find it
  // again without end.
  for (std::size_t at = log.find("in memory only"); at != std::string::npos; at = log.find("in memory only", at + 1)) ++mentions;
  EXPECT_EQ(mentions, 1u) << log;
}

TEST_F(StartupTest, ScriptFailuresNameFileAndLine) {
  const fs::path script = home_ / "fails.txt";
  std::ofstream(script) << "# a comment\n\nexpect Keuangan.startingCurrency 5\n";
  EXPECT_EQ(Run("--headless --memory-prefs --script '" + script.string() + "'"), 1);
  EXPECT_NE(Read(home_ / "out.txt").find(script.string() + ":3: expected Keuangan.startingCurrency 5, got 10000"),
            std::string::npos)
      << Read(home_ / "out.txt");
}

TEST_F(StartupTest, BadOptionsAreRefusedWithTheUsage) {
  // A bad option value exits with 2, distinct from the 1 of a failed script above. The output is
  // read before the next Run replaces it.
  EXPECT_EQ(Run("--frames lots"), 2);
  EXPECT_NE(Read(home_ / "out.txt").find("usage: lintas"), std::string::npos);
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(Read(home_ / "out.txt").find("--script FILE"), std::string::npos);
}

}  // namespace
