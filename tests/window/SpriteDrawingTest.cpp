// Images and sprites drawn from their art in the window: the art's own
// colours times the renderer's colour, and a name without art drawn as the
// labelled shape of today, with one warning naming it however often it is drawn.
#include "engine/log/Log.h"
#include "engine/window/SceneDrawer.h"
#include "UiBuilder.h"
#include "WindowTest.h"

namespace {

using namespace testing_support;

class SpriteDrawingTest : public WindowTest {};

uint32_t Rgba(engine::Color c) {
  auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xFF;
}

TEST_F(SpriteDrawingTest, AnImageShowsItsArtTintedByItsColourAndANameWithoutArtItsShapeWithOneWarning) {
  engine::GameObject* canvas = RootCanvas("Hud");
  // The gold coin: its face between its rim and its inner ring is #f2c230.
  engine::Image* coin = ImageAt("Coin", canvas, {-200, 0}, {200, 200}, {1, 1, 1});
  coin->sprite = "Icons/Items/GoldCoins";
  engine::Image* missing = ImageAt("Missing", canvas, {200, 0}, {200, 200}, {1, 1, 1});
  missing->sprite = "Icons/NoSuchSprite";
  engine::LogCapture log;
  WindowFrames(3);
  const engine::Vector2 face = FromCentre(-200 - 40, -40);
  ASSERT_TRUE((engine::Rect{0, 0, 720, 1280}.Contains(face)));
  engine::PixelBuffer shown = Screenshot();
  EXPECT_EQ(PixelAt(shown, face), 0xF2C230FFu) << "the coin's own gold";
  EXPECT_EQ(PixelAt(shown, FromCentre(-200 - 95, 95)), kBackground) << "the coin is round: its box's corner is empty";
  EXPECT_EQ(PixelAt(shown, FromCentre(200 - 95, 95)), Rgba(engine::SceneDrawer::SpriteColor("Icons/NoSuchSprite")))
      << "a name without art is its shape";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The sprite Icons/NoSuchSprite has no art"));

  coin->color = {1, 0, 0};
  EXPECT_EQ(PixelAt(Screenshot(), face), 0xF20000FFu) << "tinted red, the gold keeps its red";
  coin->color = {1, 1, 1, 0};
  EXPECT_EQ(PixelAt(Screenshot(), face), kBackground) << "a transparent image shows nothing";
}

}  // namespace
