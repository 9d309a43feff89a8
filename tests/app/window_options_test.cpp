// How the window options combine with the headless ones.

#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/render_bench.h"

namespace {

using lintas::app::Options;
using lintas::app::ParseOptions;

// Splits at whitespace alone: quotes mean nothing here, so an option's value cannot contain a
// space.
std::optional<Options> Parse(const std::string& line, std::string* error) {
  std::istringstream words(line);
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  return ParseOptions(args, error);
}

TEST(WindowOptionsTest, AScriptRunsHeadlessUnlessAWindowIsAskedFor) {
  struct Case {
    const char* line;
    bool headless;
  };
  // A script alone turns headless on, but a request for a window or a screenshot wins over that.
  const Case cases[] = {{"", false},
                        {"--headless", true},
                        {"--script a.txt", true},
                        {"--headless --script a.txt", true},
                        {"--window --script a.txt", false},
                        {"--script a.txt --screenshot a.png", false},
                        {"--screenshot a.png --frames 120", false},
                        {"--bench-render GameMenu", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    auto options = Parse(c.line, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->headless, c.headless);
  }
}

TEST(WindowOptionsTest, ContradictionsAreRefused) {
  // The last two are not clashes: they lack the value that the option needs.
  for (const char* line : {"--headless --window", "--headless --screenshot a.png", "--headless --bench-render GameMenu",
                           "--bench-render GameMenu --script a.txt", "--screenshot", "--bench-render"}) {
    SCOPED_TRACE(line);
    std::string error;
    EXPECT_FALSE(Parse(line, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(WindowOptionsTest, FrameFiguresAreTheMedianAndThe95thPercentile) {
  std::vector<double> seconds;
  for (int i = 1; i <= 100; ++i) seconds.push_back(i / 1000.0);  // 1 ms .. 100 ms, shuffled below
  // Puts 91 ms in fourth place and 4 ms in the 91st, leaving the set of values and their sum as
  // they were.
  std::swap(seconds[3], seconds[90]);
  const auto figures = lintas::app::SummariseFrames(seconds);
  // With 100 values this is the 50th smallest, not 50.5, the mean of the middle two.
  EXPECT_DOUBLE_EQ(figures.medianMs, 50.0);
  EXPECT_DOUBLE_EQ(figures.p95Ms, 95.0);
  // The rate is frames over total time: 1 to 100 ms add up to 5.05 s, giving about 19.8.
  EXPECT_NEAR(figures.framesPerSecond, 100 / 5.05, 1e-9);
  // An empty run has no total time to divide by and must give 0.
  EXPECT_EQ(lintas::app::SummariseFrames({}).framesPerSecond, 0.0);
}

}  // namespace
