/*
 * Checks how Platform routes calls to the installed services and what happens when a slot is
 * empty. Use fills process-wide slots from plain pointers, so the tests own the services, and a
 * destroyed one has to leave its slot without help. Recording and counting services show that a
 * call arrived; the captured log and the clipboard show what the fallbacks do.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/desktop_platform.h"
#include "engine/platform/sdl_services.h"
#include "platform_test_support.h"

namespace {

using engine::Platform;

// Clears the slots on both sides of each test, so nothing installed elsewhere leaks in or out.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Use({}); }
  void TearDown() override {
    Platform::Use({});
  }
};

TEST_F(PlatformTest, WithNothingInstalledNothingLeavesTheProcess) {
  platform_test::LogCapture log;
  EXPECT_FALSE(Platform::OpenURL("https://example.org/"));
  EXPECT_TRUE(log.Contains("no URL opener installed; not opening URL https://example.org/"));

  Platform::ShareText({.subject = "Best Game Android", .text = "Please Download Now"});
  // The fallback share still has a visible effect: it puts subject and text on the clipboard, one
  // per line.
  EXPECT_EQ(Platform::clipboard().GetText(), "Best Game Android\nPlease Download Now");
  EXPECT_TRUE(log.Contains("Please Download Now"));
}

TEST_F(PlatformTest, InstalledServicesGetTheCallsAndADestroyedOneIsNoLongerReached) {
  engine::RecordingShareService share;
  engine::CountingAdvertService adverts;
  auto opener = std::make_unique<engine::RecordingUrlOpener>();
  Platform::Use({.urlOpener = opener.get(), .share = &share, .adverts = &adverts});

  EXPECT_TRUE(Platform::OpenURL("market://details?id=id.lintas.bus"));
  Platform::ShareText({.subject = "s", .text = "t"});
  EXPECT_EQ(opener->opened, std::vector<std::string>{"market://details?id=id.lintas.bus"});
  // The call gave no chooser title, so "Share Via" here is the request's default.
  EXPECT_EQ(share.requests, (std::vector<engine::ShareRequest>{{"s", "t", "Share Via"}}));

  // No Use call follows, so the opener's own destruction has to empty the slot.
  opener.reset();
  platform_test::LogCapture log;
  EXPECT_FALSE(Platform::OpenURL("https://example.org/"));
  EXPECT_TRUE(log.Contains("no URL opener installed"));
  EXPECT_EQ(&Platform::share(), &share) << "destroying one service leaves the others installed";
}

TEST_F(PlatformTest, TheDesktopServicesAreInstalledTogetherAndLeaveWithTheirOwner) {
  {
    engine::DesktopPlatform desktop;
    desktop.Install();
    // A pointer dynamic_cast gives null for another type, so this tells the desktop service from
    // the fallback.
    EXPECT_NE(dynamic_cast<engine::SdlUrlOpener*>(&Platform::urlOpener()), nullptr);
    EXPECT_NE(dynamic_cast<engine::DesktopShareService*>(&Platform::share()), nullptr);
    EXPECT_NE(dynamic_cast<engine::SystemDeviceFolders*>(&Platform::folders()), nullptr);
  }
  platform_test::LogCapture log;
  EXPECT_FALSE(Platform::OpenURL("https://example.org/"));
  EXPECT_TRUE(log.Contains("no URL opener installed"));
}

TEST_F(PlatformTest, InterstitialRequestsAreCountedAndShowNothing) {
  engine::CountingAdvertService adverts;
  Platform::Use({.adverts = &adverts});
  platform_test::LogCapture log;
  for (int i = 0; i < 3; ++i) Platform::ShowInterstitial();
  EXPECT_EQ(adverts.interstitialRequests(), 3);
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(PlatformTest, DesktopShareCopiesSubjectAndTextAndLogsThem) {
  struct ShareCase {
    engine::ShareRequest request;
    std::string clipboard;
  };
  // With an empty subject the text stands alone, with no line break before it, yet the log still
  // shows the subject as an empty pair of quotes.
  const std::vector<ShareCase> cases = {
      {{.subject = "Best Game Android", .text = "Please Download Nowhttps://x.example/"},
       "Best Game Android\nPlease Download Nowhttps://x.example/"},
      {{.subject = "", .text = "only text"}, "only text"},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.clipboard);
    engine::MemoryClipboard clipboard;
    engine::DesktopShareService share(clipboard);
    platform_test::LogCapture log;
    share.ShareText(c.request);
    EXPECT_EQ(clipboard.GetText(), c.clipboard);
    EXPECT_TRUE(log.Contains("\"" + c.request.subject + "\""));
    EXPECT_TRUE(log.Contains("\"" + c.request.text + "\""));
  }
}

}  // namespace
