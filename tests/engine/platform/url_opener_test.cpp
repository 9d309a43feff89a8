/*
 * Checks which URLs the desktop opener accepts and what it hands on, with FakeLauncher in the
 * launcher's place so that no program starts. An accepted URL becomes one launch of xdg-open,
 * while a refused one is logged and does not reach the launcher. A launch that fails turns into
 * false and a logged reason.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

using engine::LaunchResult;
using engine::LaunchStatus;

// Stands in for the real launcher: keeps each argv and answers `result`.
struct FakeLauncher {
  std::vector<std::vector<std::string>> launches;
  LaunchResult result{LaunchStatus::Started, 0};

  engine::ProgramLauncher Get() {
    // The lambda keeps a pointer to this object, so the launcher must stay in place while the
    // opener uses it. The tests declare it before the opener, so it is destroyed after it.
    return [this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      return result;
    };
  }
};

struct UrlCase {
  std::string url;
  bool opened;
};

TEST(DesktopUrlOpenerTest, OpensOnlyHttpHttpsAndMarketEachAsOneArgumentToXdgOpen) {
  // A scheme may be in either case but needs something after it, and a control character gets a
  // URL refused. The explicit length 27 is 20 characters of URL, the zero byte and 6 letters;
  // without it the string would end at the zero byte and be an ordinary URL.
  const std::vector<UrlCase> cases = {
      {"https://play.google.com/store/apps/details?id=id.lintas.bus", true},
      {"market://details?id=id.lintas.bus", true},
      {"http://example.org/", true},
      {"HTTPS://EXAMPLE.ORG/Upper", true},
      // Shell syntax is only text to xdg-open: it must reach it whole, as one argument.
      {"https://example.org/a b;touch /tmp/pwned&&$(reboot) `id` 'q' \"d\" | > *", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"tes", false},
      {"", false},
      {"https://", false},
      {"market:", false},
      {" https://example.org/", false},
      {"-https://example.org/", false},
      {"https://example.org/\n--help", false},
      {"https://example.org/\tx", false},
      {std::string("https://example.org/\0hidden", 27), false},
      {"https://example.org/\x7f", false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE("url \"" + c.url + "\"");
    FakeLauncher launcher;
    engine::DesktopUrlOpener opener(launcher.Get());
    platform_test::LogCapture log;

    EXPECT_EQ(opener.OpenUrl(c.url), c.opened);

    if (c.opened) {
      ASSERT_EQ(launcher.launches.size(), 1u);
      // The URL goes on unchanged, so the uppercase one stays uppercase.
      EXPECT_EQ(launcher.launches[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_TRUE(log.Messages().empty());
    } else {
      EXPECT_TRUE(launcher.launches.empty());
      EXPECT_TRUE(log.Contains("could not open URL "));
    }
  }
}

TEST(DesktopUrlOpenerTest, ALaunchThatFailsIsLoggedWithTheUrlAndTheReason) {
  struct FailureCase {
    LaunchResult result;
    const char* reason;
  };
  // A missing program gets fixed wording; the other failure gets the system's text for its error
  // number, here EACCES.
  const std::vector<FailureCase> cases = {
      {{LaunchStatus::ProgramNotFound, ENOENT}, "no program to open it"},
      {{LaunchStatus::Failed, EACCES}, "Permission denied"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeLauncher launcher;
    launcher.result = c.result;
    engine::DesktopUrlOpener opener(launcher.Get());
    platform_test::LogCapture log;

    EXPECT_FALSE(opener.OpenUrl("market://details?id=id.lintas.bus"));
    EXPECT_TRUE(log.Contains("could not open URL market://details?id=id.lintas.bus: "));
    EXPECT_TRUE(log.Contains(c.reason));
  }
}

}  // namespace
