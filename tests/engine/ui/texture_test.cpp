/*
 * Pins down how textures store, refuse and publish pixels, and how a sprite is cut from one.
 * Writes go into the texture's own bytes, and the revision number moves only with Apply. Bad input
 * leaves the pixels alone and is logged, which the tests observe through a LogCounter.
 */
#include "engine/image/texture2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/sprite.h"

namespace {

using engine::Colour;
using engine::Rgba8;
using engine::Texture2D;

// Counts the log messages sent while it lives. The subscription holds this object's address, so it
// must stay where it was built, and the destructor has to end the subscription before that address
// goes stale.
class LogCounter {
 public:
  LogCounter() : id_(engine::SubscribeLog([this](const engine::LogMessage&) { ++count; })) {}
  ~LogCounter() { engine::UnsubscribeLog(id_); }
  int count = 0;

 private:
  engine::LogListenerId id_;
};

TEST(Texture2DTest, PixelsAreStoredAsBytesFromTheBottomRow) {
  Texture2D texture(3, 2);
  EXPECT_EQ(texture.GetPixel(1, 1), (Colour{0, 0, 0, 0}));
  texture.SetPixel(2, 1, Colour{1.0f, 0.5f, -3.0f, 2.0f});
  // Rows run from the bottom, so (2, 1) is at index 1 * 3 + 2 = 5. Channels are clamped to 0..1
  // and rounded: 0.5 * 255 = 127.5 becomes 128.
  EXPECT_EQ(texture.GetPixels32()[1 * 3 + 2], (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(texture.GetPixel(2, 1), (Colour{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
  EXPECT_EQ(texture.GetPixel(9, 9), texture.GetPixel(2, 1)) << "reads outside clamp to the edge";
}

TEST(Texture2DTest, BadWritesChangeNothingAndSaySo) {
  Texture2D texture(2, 2);
  texture.name = "thumb";
  LogCounter log;
  texture.SetPixel(-1, 0, Colour{});
  texture.SetPixel(5, 5, Colour{});
  EXPECT_EQ(log.count, 1) << "outside writes are reported once per texture";
  // A 2 x 2 texture takes exactly 4 pixels, so 3 and 5 are both refused whole, with one message
  // each.
  EXPECT_FALSE(texture.SetPixels(std::vector<Colour>(3)));
  EXPECT_FALSE(texture.SetPixels32(std::vector<Rgba8>(5)));
  EXPECT_EQ(log.count, 3);
  EXPECT_EQ(texture.GetPixels(), std::vector<Colour>(4, Colour{0, 0, 0, 0}));

  // One pixel over the limit gives an empty texture, which still answers reads with clear black.
  Texture2D huge(Texture2D::kMaxSidePixels + 1, 4);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_EQ(huge.GetPixel(0, 0), (Colour{0, 0, 0, 0}));
}

TEST(Texture2DTest, ApplyMarksANewRevisionForTheRenderer) {
  Texture2D texture(1, 1);
  const auto first = texture.revision();
  EXPECT_GT(first, 0u);
  EXPECT_TRUE(texture.SetPixels({Colour{1, 1, 1, 1}}));
  // Changing pixels does not count as a new revision until Apply.
  EXPECT_EQ(texture.revision(), first);
  texture.Apply();
  EXPECT_EQ(texture.revision(), first + 1);
}

TEST(SpriteTest, ARectReachingOutsideTheTextureIsClippedToIt) {
  auto texture = std::make_shared<Texture2D>(64, 32);
  auto whole = engine::Sprite::Create(texture);
  EXPECT_EQ(whole->rect, (engine::Rect{0, 0, 64, 32}));
  LogCounter log;
  auto clipped = engine::Sprite::Create(texture, engine::Rect{48, -8, 32, 16});
  // In x, 48..80 is cut to 48..64; in y, -8..8 is cut to 0..8. The single message comes from this
  // cut.
  EXPECT_EQ(clipped->rect, (engine::Rect{48, 0, 16, 8}));
  EXPECT_EQ(clipped->texture, texture);
  EXPECT_EQ(log.count, 1);
}

}  // namespace
