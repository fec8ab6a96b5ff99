// The sprites' art: SVGs read from their folder and rasterised through
// SDL2_image at the size asked, once per size; a name without a drawable
// file gives no texture and one warning. On a software renderer of its own:
// no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/window/SpriteArt.h"
#include "support/EngineTest.h"

namespace {

constexpr const char* kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";

class SpriteArtTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder = std::filesystem::path(DataFolder()) / "Art";
    Write("Icons/Red", kRedSquare);
    Write("Broken", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=");
    Write("NotSvg", "a drawing of a coin");
    Write("Empty", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"></svg>)");
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::path file = folder / (name + ".svg");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  std::filesystem::path folder;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(SpriteArtTest, ANameIsItsFileUnderTheFolderRasterisedOncePerSnappedSize) {
  engine::SpriteArt art(renderer, folder);
  EXPECT_EQ(art.Count(), 4u);
  SDL_Texture* red = art.Texture("Icons/Red", 40, 20);
  ASSERT_NE(red, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(red, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(art.Texture("Icons/Red", 39.2f, 19.5f), red) << "a size on the same step is the same texture";
  EXPECT_NE(art.Texture("Icons/Red", 60, 60), red);

  // The texture holds the drawing: copied to the renderer's surface, it is red.
  SDL_RenderCopy(renderer, red, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  const auto* pixel = static_cast<const uint8_t*>(surface->pixels) + 32 * surface->pitch + 32 * 4;
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_EQ(pixel[2], 0);
}

TEST_F(SpriteArtTest, ANameWithNothingToDrawGivesNoTextureAndOneWarningNamingIt) {
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case& c : {Case{"Icons/Blue", "has no art"}, Case{"Broken", "cannot be drawn"},
                        Case{"NotSvg", "is not an SVG"}, Case{"Empty", "cannot be drawn (draws nothing)"}}) {
    engine::SpriteArt art(renderer, folder);
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(art.Texture(c.name, 32, 32), nullptr) << c.name;
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("The sprite ") + c.name + " " + c.why)) << c.name;
    EXPECT_FALSE(art.Has(c.name)) << c.name;
  }
}

TEST_F(SpriteArtTest, AMissingFolderLeavesNoArtWithAnError) {
  engine::LogCapture log;
  engine::SpriteArt art(renderer, folder / "Nowhere");
  EXPECT_EQ(art.Count(), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
}

TEST(SpriteArtSizes, ASideSnapsUpToALadderOfAboutSixPercentSteps) {
  struct Case {
    float pixels;
    int snapped;
  };
  for (const Case& c : {Case{0.2f, 1}, Case{17.1f, 18}, Case{32, 32}, Case{33, 34}, Case{64, 64}, Case{65, 68},
                        Case{130, 136}, Case{5000, 2048}})
    EXPECT_EQ(engine::SpriteArt::SnappedSize(c.pixels), c.snapped) << c.pixels;
  for (float pixels = 1; pixels < 2048; pixels += 7.3f) {
    const int snapped = engine::SpriteArt::SnappedSize(pixels);
    EXPECT_GE(static_cast<float>(snapped), pixels);
    EXPECT_LE(static_cast<float>(snapped), std::ceil(pixels) * 1.0625f) << pixels;
  }
}

}  // namespace
