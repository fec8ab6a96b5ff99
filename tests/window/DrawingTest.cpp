// What the window draws of the scene: canvases and their elements, texts,
// the world through the main camera, and screenshots.
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "engine/io/File.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/window/SceneDrawer.h"
#include "UiBuilder.h"
#include "WindowTest.h"

namespace {

using namespace testing_support;
using engine::Color;
using engine::Rect;
using engine::Vector2;

class DrawingTest : public WindowTest {};

constexpr Color kGreen{0.2f, 0.6f, 0.2f};  // 0x339933
constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};

bool IsLight(uint32_t rgba) { return (rgba >> 24) > 200 && ((rgba >> 16) & 0xFF) > 200 && ((rgba >> 8) & 0xFF) > 200; }

int CountLight(const engine::PixelBuffer& pixels, Rect screen) {
  int count = 0;
  for (float y = screen.yMin(); y < screen.yMax(); ++y)
    for (float x = screen.xMin(); x < screen.xMax(); ++x) count += IsLight(WindowTest::PixelAt(pixels, {x, y}));
  return count;
}

TEST_F(DrawingTest, ButtonsShowTheirColourWithTheirLabelsInsideAndNothingElseIsDrawn) {
  engine::GameObject* canvas = RootCanvas("Menu");
  engine::Image* play = ImageAt("Play", canvas, {0, 200}, {300, 100}, kGreen);
  Label(&play->GetGameObject(), "Play");
  engine::Image* shop = ImageAt("Shop", canvas, {0, -200}, {300, 100}, kGreen);
  Label(&shop->GetGameObject(), "Shop");
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  ASSERT_EQ(pixels.width, 720);
  ASSERT_EQ(pixels.height, 1280);

  for (float dy : {200.0f, -200.0f}) {
    // The button's corners are its colour; its middle holds the label's light pixels.
    EXPECT_EQ(PixelAt(pixels, FromCentre(-145, dy - 45)), 0x339933FFu);
    EXPECT_EQ(PixelAt(pixels, FromCentre(145, dy + 45)), 0x339933FFu);
    Vector2 middle = FromCentre(-100, dy - 30);
    EXPECT_GT(CountLight(pixels, {middle.x, middle.y, 200, 60}), 200) << "the label at " << dy;
    // Light pixels only inside the button: the label is fitted to it.
    Vector2 below = FromCentre(-150, dy - 50 - 30);
    EXPECT_EQ(CountOther(pixels, {below.x, below.y, 300, 30}, kBackground), 0);
  }
  EXPECT_EQ(PixelAt(pixels, FromCentre(0, 0)), kBackground);
  EXPECT_EQ(CountLight(pixels, {0, 0, 720, 300}), 0);
}

TEST_F(DrawingTest, ALaterCanvasDrawsOverAnEarlierOneAndAGroupFadesItsWholeSubtree) {
  engine::GameObject* top = RootCanvas("Top", 5);
  ImageAt("Red", top, {0, 0}, {200, 200}, kRed);
  engine::GameObject* bottom = RootCanvas("Bottom", 1);  // enabled later, drawn first
  ImageAt("Blue", bottom, {0, 0}, {400, 400}, kBlue);
  WindowFrame();
  EXPECT_EQ(PixelAt(Screenshot(), FromCentre(0, 0)), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(Screenshot(), FromCentre(150, 0)), 0x0000FFFFu);

  auto* group = top->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  EXPECT_EQ(PixelAt(Screenshot(), FromCentre(0, 0)), 0x0000FFFFu) << "an invisible group hides its images";
  group->alpha = 0.5f;
  uint32_t half = PixelAt(Screenshot(), FromCentre(0, 0));
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 127, 2);

  bottom->GetComponent<engine::Canvas>()->SetSortingOrder(9);
  EXPECT_EQ(PixelAt(Screenshot(), FromCentre(0, 0)), 0x0000FFFFu) << "a sorting order changed after it was drawn";
}

TEST_F(DrawingTest, AFilledImageShowsItsFractionAndAScrollViewClipsItsContent) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  engine::Image* bar = ImageAt("Health", canvas, {0, 300}, {400, 40}, kRed);
  bar->type = engine::Image::Type::Filled;
  bar->fillAmount = 0.25f;
  engine::GameObject* view = &ImageAt("View", canvas, {0, -200}, {200, 200}, kBlue)->GetGameObject();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::Image* content = ImageAt("Content", view, {0, 0}, {600, 100}, kGreen);
  scroll->content = content->GetRectTransform();
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  EXPECT_EQ(PixelAt(pixels, FromCentre(-150, 300)), 0xFF0000FFu) << "the filled quarter, from the left";
  EXPECT_EQ(PixelAt(pixels, FromCentre(-90, 300)), kBackground);
  EXPECT_EQ(PixelAt(pixels, FromCentre(50, -200)), 0x339933FFu) << "inside the view";
  EXPECT_EQ(PixelAt(pixels, FromCentre(200, -200)), kBackground) << "the content past the view's edge";
}

TEST_F(DrawingTest, RichTextColoursItsRunsAndALongTextShrinksIntoItsRectangle) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  engine::GameObject* coloured = Box("Coloured", canvas, {0, 300}, {400, 100});
  Label(coloured, "<color=#FF0000>Red</color> <b>bold</b>\nsecond line", 36);
  engine::GameObject* small = Box("Small", canvas, {0, -300}, {120, 30});
  Label(small, "A text far too long for its little box", 40);
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  int red = 0, light = 0;
  for (float y = 890; y < 990; ++y)
    for (float x = 160; x < 560; ++x) {
      uint32_t p = PixelAt(pixels, {x, y});
      red += (p >> 24) > 200 && ((p >> 16) & 0xFF) < 60;
      light += IsLight(p);
    }
  EXPECT_GT(red, 50) << "the run in <color>";
  EXPECT_GT(light, 50) << "the runs in the text's own colour";
  EXPECT_GT(CountLight(pixels, {300, 325, 120, 30}), 20);
  EXPECT_EQ(CountLight(pixels, {0, 280, 290, 100}), 0) << "nothing spills to the left";
  EXPECT_EQ(CountLight(pixels, {430, 280, 290, 100}), 0) << "nor to the right";
}

// A price names its currency by the index of the currency's icon in the
// texts' sprite sheet: the icon shows in the text's line, after what comes
// before it, a square about as tall as the text's glyphs reach, in the art's
// own colours whatever the text's colour.
TEST_F(DrawingTest, ARichTextSpriteTagShowsItsIconInTheTextsLineAtTheTextsSizeInItsOwnColours) {
  // A blue square whose face fills nine tenths of the icon's square, outlined in ink.
  engine::Text::SetInlineSprites({{2, "LiveOps/StepPaid"}});
  constexpr uint32_t kFace = 0x3F80CFFFu;
  struct Case {
    const char* text;
    Color color;
    float size;  // of the text where the icon stands, in pixels; 0 when nothing shows
  };
  const Case cases[] = {
      {"50 <sprite=2>", Color::white(), 40},
      {"50 <sprite=2>", kRed, 40},  // a price the player cannot pay
      {"<size=20>50 <sprite=2></size>", Color::white(), 20},
      {"<size=150%>50 <sprite=2></size>", Color::white(), 60},
      {"50 <sprite=5>", Color::white(), 0},  // an index the sheet does not name
      {"50 <sprite=two>", Color::white(), 0},
  };
  // Each case's text in a rectangle of its own, one under the other.
  const auto row = [](size_t i) { return 480 - 190 * static_cast<float>(i); };
  engine::GameObject* canvas = RootCanvas("Canvas");
  for (size_t i = 0; i < std::size(cases); ++i) {
    engine::Text* label = Label(Box("Price", canvas, {0, row(i)}, {400, 100}), cases[i].text, 40, cases[i].color);
    label->alignment = engine::Text::Alignment::Left;
  }
  WindowFrames(2);
  const engine::PixelBuffer pixels = Screenshot();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text);
    const Vector2 corner = FromCentre(-200, row(i) - 50);
    const Rect box{corner.x, corner.y, 400, 100};
    // The icon's face in the band of rows around the text's rectangle.
    float left = 720, right = 0, bottom = 1280, top = 0;
    int count = 0;
    for (float y = box.y - 50; y < box.y + 150; ++y)
      for (float x = 0; x < 720; ++x)
        if (PixelAt(pixels, {x, y}) == kFace) {
          ++count;
          left = std::min(left, x);
          right = std::max(right, x + 1);
          bottom = std::min(bottom, y);
          top = std::max(top, y + 1);
        }
    if (c.size == 0) {
      EXPECT_EQ(count, 0);
      continue;
    }
    ASSERT_GT(count, 0) << "the icon is drawn";
    EXPECT_TRUE(box.Contains({left, bottom}) && box.Contains({right - 1, top - 1})) << "inside the text's rectangle";
    EXPECT_GT(left, box.x + c.size) << "after the amount";
    const float side = (top - bottom) / 0.9f;
    EXPECT_GE(side, c.size) << "at the text's size";
    EXPECT_LE(side, 1.3f * c.size);
    EXPECT_NEAR(right - left, top - bottom, 3) << "square";
    EXPECT_NEAR((top + bottom) / 2, box.center().y, 2) << "on the text's line";
  }
}

TEST_F(DrawingTest, ATextMarkedToWrapBreaksBetweenWordsAtFullSizeWhereAnotherShrinksToOneLine) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  const std::string words = "one two three four five six seven";
  engine::Text* wrapped = Label(Box("Wrapped", canvas, {-180, 0}, {300, 400}), words, 40);
  wrapped->wordWrap = true;
  Label(Box("Whole", canvas, {180, 0}, {300, 400}), words, 40);
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  // The rows of the box (x from `left`, 300 wide, y 440 to 840) that hold text.
  auto rowsWithText = [&](float left) {
    int rows = 0;
    for (float y = 440; y < 840; ++y) rows += CountLight(pixels, {left, y, 300, 1}) > 0;
    return rows;
  };
  EXPECT_GT(rowsWithText(30), 70) << "three lines of 40-unit text";
  EXPECT_LT(rowsWithText(390), 40) << "one shrunk line";
  EXPECT_EQ(CountLight(pixels, {0, 440, 30, 400}), 0) << "the wrapped lines stay in their box";
  EXPECT_EQ(CountLight(pixels, {330, 440, 60, 400}), 0);
}

// Texts are drawn from textures kept by text and size: one text's texture
// must never stand in for another's, whatever their sizes ("?" at 20 pixels
// and "1" at 19 once shared one, so a card's level showed as "?").
TEST_F(DrawingTest, EveryTextShowsItsOwnGlyphsBesideTextsDrawnEarlierAtOtherSizes) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  Label(Box("Question", canvas, {-100, 0}, {60, 60}), "?", 20);
  WindowFrame();
  Label(Box("One", canvas, {100, 0}, {60, 60}), "1", 19);
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  int differing = 0, one = 0;
  for (float y = -30; y < 30; ++y)
    for (float x = -30; x < 30; ++x) {
      const bool question = IsLight(PixelAt(pixels, FromCentre(-100 + x, y)));
      const bool digit = IsLight(PixelAt(pixels, FromCentre(100 + x, y)));
      differing += question != digit;
      one += digit;
    }
  EXPECT_GT(one, 10) << "the digit is drawn";
  EXPECT_GT(differing, 10) << "the digit is drawn with the question mark's glyph";
}

TEST_F(DrawingTest, TheWorldIsDrawnThroughTheMainCameraInSortingOrderUnderTheCanvases) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8;  // 80 pixels a unit at 1280 high
  auto sprite = [](const char* name, engine::Vector3 at, int32_t order, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale({2, 2, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = name;
    renderer->sortingOrder = order;
    return renderer;
  };
  sprite("Knight", {0, 0, 0}, 1);
  engine::GameObject* unit = engine::GameObject::Create("Unit");
  sprite("Goblin", {0.5f, 0, 0}, 0, &unit->GetTransform());
  sprite("Knight", {0, 4, 0}, 0);
  engine::GameObject* peg = engine::GameObject::Create("Peg");
  peg->GetTransform().SetPosition({-3, -4, 0});
  peg->AddComponent<engine::CircleCollider2D>()->SetRadius(1);
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  // Points away from the labels, which sit in the middle of their shapes.
  const uint32_t knight = PixelAt(pixels, FromCentre(-60, -60));
  EXPECT_NE(knight, kBackground);
  EXPECT_EQ(PixelAt(pixels, FromCentre(20, -60)), knight) << "the higher order draws in front";
  EXPECT_NE(PixelAt(pixels, FromCentre(100, -60)), knight) << "the goblin shows past the knight";
  EXPECT_NE(PixelAt(pixels, FromCentre(100, -60)), kBackground);
  EXPECT_EQ(PixelAt(pixels, FromCentre(-60, 260)), knight) << "a sprite's name gives its colour";
  EXPECT_NE(PixelAt(pixels, FromCentre(-240, -320 + 40)), kBackground) << "a board piece is its collider";
  EXPECT_EQ(PixelAt(pixels, FromCentre(-240, -320 + 100)), kBackground);

  unit->AddComponent<engine::SortingGroup>()->sortingOrder = 5;
  EXPECT_NE(PixelAt(Screenshot(), FromCentre(20, -60)), knight) << "the goblin's sorting group puts it in front";

  engine::GameObject* canvas = RootCanvas("Hud");
  ImageAt("Panel", canvas, {0, 0}, {100, 100}, kRed);
  EXPECT_EQ(PixelAt(Screenshot(), FromCentre(0, 0)), 0xFF0000FFu) << "canvases over the world";
}

TEST_F(DrawingTest, AScreenshotIsAPngOfTheWindowsPixels) {
  ImageAt("Red", RootCanvas("Canvas"), {0, 0}, {100, 100}, kRed);
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  std::string path = DataFolder() + "/shot.png";
  ASSERT_TRUE(engine::WritePng(path, pixels));
  std::string png = engine::File::ReadAllText(path).value_or("");
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto u32 = [&](size_t at) {
    return (uint32_t{static_cast<uint8_t>(png[at])} << 24) | (uint32_t{static_cast<uint8_t>(png[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(png[at + 2])} << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(u32(16), 720u);
  EXPECT_EQ(u32(20), 1280u);
  EXPECT_EQ(png.substr(37, 4), "IDAT");
  // The rows, each after its filter byte, are the pixels read from the window.
  std::string rows(static_cast<size_t>(1280) * (720 * 4 + 1), '\0');
  uLongf size = rows.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                       reinterpret_cast<const Bytef*>(png.data() + 41), u32(33)),
            Z_OK);
  ASSERT_EQ(size, rows.size());
  const size_t middle = 640 * (720 * 4 + 1) + 1 + 360 * 4;
  EXPECT_EQ(rows.substr(middle, 4), std::string("\xFF\x00\x00\xFF", 4));
  EXPECT_EQ(rows.compare(1, 720 * 4, reinterpret_cast<const char*>(pixels.rgba.data()), 720 * 4), 0);

  EXPECT_FALSE(engine::WritePng(DataFolder(), pixels)) << "a folder stands there";
  EXPECT_FALSE(engine::WritePng(path, engine::PixelBuffer{}));
}

// On SDL's software renderer, whose output keeps its pixels from frame to
// frame, a frame draws only where the scene changed, or nothing when it did
// not; the window still shows what a whole drawing of the scene shows (the
// window's exposure draws it all again to compare with).
class KeptOutputDrawingTest : public DrawingTest {
 protected:
  void SetUp() override {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    DrawingTest::SetUp();
  }
  void TearDown() override {
    DrawingTest::TearDown();
    unsetenv("SDL_RENDER_DRIVER");
  }
};

TEST_F(KeptOutputDrawingTest, EachFrameShowsWhatAWholeDrawingShowsThoughItDrawsOnlyWhatChanged) {
  engine::GameObject* canvas = RootCanvas("Menu");
  ImageAt("Panel", canvas, {0, 0}, {600, 1000}, kBlue);
  engine::Image* marker = ImageAt("Marker", canvas, {-200, 560}, {60, 60}, kRed);  // above the panel
  engine::Image* bar = ImageAt("Bar", canvas, {0, 100}, {400, 40}, kGreen);
  bar->type = engine::Image::Type::Filled;
  bar->fillAmount = 0.25f;
  engine::Text* timer = Label(Box("Timer", canvas, {0, -100}, {300, 80}), "59s");
  engine::Image* coin = ImageAt("Coin", canvas, {150, -300}, {80, 80}, Color::white());
  coin->sprite = "Icons/Items/GoldCoins";
  WindowFrames(2);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool shown;       // whether the screen changes
    Vector2 at;       // a pixel of the change, and its colour (0: none to check)
    uint32_t colour;
  };
  const Step steps[] = {
      {"nothing changes", [] {}, false, FromCentre(-200, 560), 0xFF0000FFu},
      {"the marker moves", [&] { RectOf(&marker->GetGameObject()).SetAnchoredPosition({200, 300}); }, true,
       FromCentre(-200, 560), kBackground},
      {"the bar fills", [&] { bar->fillAmount = 0.75f; }, true, FromCentre(90, 100), 0x339933FFu},
      {"the timer counts", [&] { timer->SetText("58s"); }, true, {}, 0},
      {"the coin grows", [&] { RectOf(&coin->GetGameObject()).SetSizeDelta({130, 130}); }, true, {}, 0},
      {"a popup opens", [&] { ImageAt("Dialog", RootCanvas("Popup", 5), {0, 0}, {300, 300}, kGreen); }, true,
       FromCentre(0, 0), 0x339933FFu},
  };
  engine::PixelBuffer before = Screenshot();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    WindowFrame();
    const engine::PixelBuffer shown = Screenshot();
    if (step.colour) EXPECT_EQ(PixelAt(shown, step.at), step.colour);
    EXPECT_EQ(shown.rgba != before.rgba, step.shown) << "what changed is on the screen";
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    WindowFrame();
    const engine::PixelBuffer whole = Screenshot();
    ASSERT_EQ(shown.rgba.size(), whole.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); i += 4)
      differing += !std::equal(&shown.rgba[i], &shown.rgba[i] + 4, &whole.rgba[i]);
    EXPECT_EQ(differing, 0) << "pixels unlike the whole drawing's";
    before = whole;
  }
}

}  // namespace
