/*
 * Checks that the default links can be opened and point to expected places, and that replacing the
 * settings changes what Current returns.
 */
#include "game/links.h"

#include <gtest/gtest.h>

#include "engine/platform/url_opener.h"

namespace lintas {
namespace {

TEST(LinksTest, DefaultsAreOurOwnAndReplacedInOnePlace) {
  const LinkSettings& links = Links::Current();
  EXPECT_EQ(links.googleplay, "market://details?id=id.lintas.bus");
  for (const std::string& link : {links.url, links.developerid, links.googleplay, links.instagram}) {
    EXPECT_TRUE(engine::IsOpenableUrl(link)) << link;
    EXPECT_TRUE(link.starts_with("https://lintas.example/") || link.starts_with("market:")) << link;
  }

  // Fields left out of the initializer keep their defaults, so googleplay is unchanged.
  Links::Use({.instagram = "https://lintas.example/another"});
  EXPECT_EQ(Links::Current().instagram, "https://lintas.example/another");
  EXPECT_EQ(Links::Current().googleplay, LinkSettings{}.googleplay);
  // Restores the defaults, since the settings outlive this test.
  Links::Use({});
}

}  // namespace
}  // namespace lintas
