#pragma once
// A fixture for tests of the game's window: the engine test fixture with a
// 720 x 1280 window open (no vsync: frames run as fast as the test steps
// them), SDL events pushed as a person's mouse would make them, and the
// window's pixels read back. Without a display every test skips; `.ci/run`
// runs them inside xvfb-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "support/EngineTest.h"
#include "WindowReach.h"

namespace testing_support {

class TabWalk;

class WindowTest : public EngineTest {
 public:
  // The pixel at an engine screen point (pixels from the bottom left), as
  // 0xRRGGBBAA. A point outside the window has no colour: asking for one is
  // the test's error (std::out_of_range), never a pixel that looks drawn.
  static uint32_t PixelAt(const engine::PixelBuffer& pixels, engine::Vector2 screen) {
    return pixels.At(WindowReach::PixelX(pixels, screen.x), WindowReach::PixelY(pixels, screen.y));
  }

 protected:
  // The menu's tab walk presses and looks as the test itself does.
  friend class TabWalk;

  static constexpr uint32_t kBackground = 0x1E2026FF;  // what shows where nothing is drawn

  void SetUp() override {
    if (!engine::Window::DisplayAvailable()) GTEST_SKIP() << "no display: the window tests run under xvfb-run";
    EngineTest::SetUp();
    std::string why;
    window = engine::Window::Open(
        {.width = windowWidth, .height = windowHeight, .exactSize = true, .vsync = false, .audioDriver = "dummy"}, &why);
    ASSERT_NE(window, nullptr) << why;
  }
  void TearDown() override {
    EngineTest::TearDown();
    window.reset();
  }

  // A frame as the game runs one in its window: the window's events, the
  // frame, the drawing.
  void WindowFrame() {
    window->PumpEvents(player);
    Frame();
    window->Draw();
    window->Present();
  }
  void WindowFrames(int count) {
    for (int i = 0; i < count; ++i) WindowFrame();
  }
  // Window frames until `done` holds, at most `maxFrames`; whether it held.
  template <class F>
  bool ShowUntil(F done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      WindowFrame();
    }
    return done();
  }
  // A UI element or board piece a person can reach (WindowReach), with its
  // screen rectangle in `at`.
  ::testing::AssertionResult Reach(const engine::GameObject& go, engine::Rect& at) const {
    return WindowReach::Reachable(go, window->Width(), window->Height(), at);
  }
  ::testing::AssertionResult ReachOnBoard(const engine::Component& piece, const engine::Camera& camera,
                                          engine::Rect& at) const {
    return WindowReach::ReachableOnBoard(piece, camera, window->Width(), window->Height(), at);
  }
  ::testing::AssertionResult NoTextCut() const { return WindowReach::NoTextCut(window->Width(), window->Height()); }

  // Where a UI object stands on the screen.
  static engine::Rect ScreenRect(const engine::GameObject& go) {
    return static_cast<const engine::RectTransform&>(go.GetTransform()).WorldRect();
  }
  // The scene as it stands, drawn and read back.
  engine::PixelBuffer Screenshot() {
    window->Draw();
    engine::PixelBuffer pixels = window->ReadPixels();
    window->Present();
    return pixels;
  }
  // How many pixels of the screen rectangle are not `color`.
  static int CountOther(const engine::PixelBuffer& pixels, engine::Rect screen, uint32_t color) {
    int count = 0;
    for (int32_t y = static_cast<int32_t>(screen.yMin()); y < static_cast<int32_t>(screen.yMax()); ++y)
      for (int32_t x = static_cast<int32_t>(screen.xMin()); x < static_cast<int32_t>(screen.xMax()); ++x)
        count += PixelAt(pixels, {static_cast<float>(x), static_cast<float>(y)}) != color;
    return count;
  }

  // Mouse events at engine screen points, as SDL delivers a person's. A
  // point outside the window is one no mouse can reach: refused
  // (std::out_of_range).
  void PushMouse(Uint32 type, engine::Vector2 screen) {
    WindowReach::RequireInside(screen, window->Width(), window->Height());
    engine::Vector2 at = window->ToWindowPoint(screen);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<Sint32>(at.x);
      event.motion.y = static_cast<Sint32>(at.y);
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
    }
    SDL_PushEvent(&event);
  }
  void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }
  void Click(engine::Vector2 screen) {
    PushMouse(SDL_MOUSEBUTTONDOWN, screen);
    PushMouse(SDL_MOUSEBUTTONUP, screen);
    WindowFrame();
  }
  // Presses at `from`, moves to `to` over a few frames, holds there, lets go.
  void Drag(engine::Vector2 from, engine::Vector2 to, int holdFrames = 10) {
    PushMouse(SDL_MOUSEBUTTONDOWN, from);
    WindowFrame();
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      float t = static_cast<float>(i) / kSteps;
      PushMouse(SDL_MOUSEMOTION, from + (to - from) * t);
      WindowFrame();
    }
    WindowFrames(holdFrames);
    PushMouse(SDL_MOUSEBUTTONUP, to);
    WindowFrame();
  }

  // The game's state; loading until a state manager stands.
  static GameStateManager::GameState CurrentState() {
    GameStateManager* states = GameStateManager::Instance();
    return states ? states->CurrentGameState() : GameStateManager::GameState::PregameLoading;
  }
  // Starts the shipped game for a player who has played before (the first
  // tutorial behind them) and shows it until its start-up has completed.
  void StartReturningPlayer() {
    Boot::RegisterBuildList();
    StartPlayer();
    WindowFrame();
    ASSERT_TRUE(ShowUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
  }

  // No sprite was drawn as its labelled shape for want of art since the
  // window opened or the last check, on `where`: the window warns once for
  // each such sprite, on the first frame it draws it.
  void ExpectEverySpriteDrawnFromItsArt(const std::string& where) {
    for (const std::string& warning : drawLog.Texts(engine::LogLevel::Warning))
      EXPECT_EQ(warning.find("The sprite "), std::string::npos) << where << ": " << warning;
    drawLog.Clear();
  }

  // The window's size, set by a test before SetUp: a phone's portrait unless told.
  int32_t windowWidth = 720;
  int32_t windowHeight = 1280;
  std::unique_ptr<engine::Window> window;
  engine::LogCapture drawLog;  // what was logged while the window drew
};

// A window's size in pixels; its text ("720x1280") names a run at it.
struct WindowSize {
  int32_t width, height;
};
inline std::string SizeText(WindowSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// A window test run at each of several window sizes.
class SizedWindowTest : public WindowTest, public ::testing::WithParamInterface<WindowSize> {
 public:
  // Names each run after its size.
  static std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) { return SizeText(info.param); }

 protected:
  SizedWindowTest() {
    windowWidth = GetParam().width;
    windowHeight = GetParam().height;
  }
};

}  // namespace testing_support
