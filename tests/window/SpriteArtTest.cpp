// The sprites' art: SVGs read from their folder and rasterised through
// SDL2_image at the size asked (a steady box's own, else the ladder's),
// once per size and mirroring; a name without a drawable file gives no
// texture and one warning. On a software renderer of its own:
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
    Write("Icons/Dot", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#ff0000"/></svg>)");
    Write("Halves", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="5" height="10" fill="#ff0000"/>)"
                    R"(<rect x="5" width="5" height="10" fill="#0000ff"/><rect width="5" height="5" fill="#00ff00"/></svg>)");
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    EngineTest::TearDown();
  }
  // The renderer's surface at a pixel, as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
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
  EXPECT_EQ(art.Count(), 6u);
  const engine::SpriteArt::Raster* raster = art.Texture("Icons/Red", 40, 20);
  ASSERT_NE(raster, nullptr);
  SDL_Texture* red = raster->texture;
  int w = 0, h = 0;
  SDL_QueryTexture(red, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(art.Texture("Icons/Red", 39.2f, 19.5f)->texture, red) << "a size on the same step is the same texture";
  EXPECT_NE(art.Texture("Icons/Red", 60, 60)->texture, red);

  // The texture holds the drawing: copied to the renderer's surface, it is red.
  SDL_RenderCopy(renderer, red, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  EXPECT_EQ(Pixel(32, 32), 0xFF0000u);
}

TEST_F(SpriteArtTest, ABoxDrawnAtOneSizeInTwoFramesRunningGetsARasterOfItsOwnSizeATweenedOneTheLaddersSizes) {
  engine::SpriteArt art(renderer, folder);
  // 101 pixels snap to 104, more than a copy at its own size can cover.
  EXPECT_EQ(art.Texture("Icons/Red", 101, 101)->width, 104) << "the first frame at a size";
  art.EndFrame();
  EXPECT_EQ(art.Texture("Icons/Red", 101, 101)->width, 101) << "the second frame running";
  art.EndFrame();
  EXPECT_EQ(art.Texture("Icons/Red", 100.7f, 101)->width, 101) << "the box's own size, kept";

  // A size that changes every frame (a tween) keeps to the ladder's sizes, which it reuses.
  for (float side = 150; side < 170; side += 1.5f) {
    const engine::SpriteArt::Raster* raster = art.Texture("Icons/Red", side, side);
    EXPECT_EQ(engine::SpriteArt::SnappedSize(static_cast<float>(raster->width)), raster->width) << side;
    EXPECT_GE(static_cast<float>(raster->width), side - 0.5f) << side;
    EXPECT_TRUE(raster->opaque) << "a square covers its box";
    art.EndFrame();
  }
  // A size asked for again after a frame without it starts over.
  art.Texture("Icons/Red", 121, 121);
  art.EndFrame();
  art.EndFrame();
  EXPECT_EQ(art.Texture("Icons/Red", 121, 121)->width, 124);
  EXPECT_FALSE(art.Texture("Icons/Dot", 40, 40)->opaque) << "a disc leaves its box's corners bare";
}

TEST_F(SpriteArtTest, AMirroredRasterHoldsItsPixelsMirrored) {
  engine::SpriteArt art(renderer, folder);
  struct Case {
    SDL_RendererFlip flip;
    uint32_t topLeft, bottomRight;
  };
  // The art: red on the left half, blue on the right, with a green top-left quarter.
  for (const Case& c : {Case{SDL_FLIP_NONE, 0x00FF00u, 0x0000FFu}, Case{SDL_FLIP_HORIZONTAL, 0x0000FFu, 0xFF0000u},
                        Case{SDL_FLIP_VERTICAL, 0xFF0000u, 0x0000FFu},
                        Case{static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL), 0x0000FFu,
                             0x00FF00u}}) {
    const engine::SpriteArt::Raster* raster = art.Texture("Halves", 64, 64, c.flip);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->flip, c.flip);
    SDL_RenderCopy(renderer, raster->texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    EXPECT_EQ(Pixel(8, 8), c.topLeft) << c.flip;
    EXPECT_EQ(Pixel(56, 56), c.bottomRight) << c.flip;
  }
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
