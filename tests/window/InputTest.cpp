// What a person does to the window reaches the game as the tests' own pointer
// events do: clicks, drags, touches, typing; and the window's life: focus,
// minimising, closing, resizing.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "UiBuilder.h"
#include "WindowTest.h"

namespace {

using namespace testing_support;
using engine::Vector2;

// Events pushed here wait in SDL's queue until a frame or PumpEvents reads them, so a test pushes,
// lets the window read, and only then checks what came of it.
class InputTest : public WindowTest {
 protected:
  // The button sits on the image's own object, so the image's rectangle is the area that takes the
  // press, and the label carries the same name. The handler keeps the raw pointer `clicks`: the
  // counter must live for as long as the button can still be pressed.
  engine::Button* ButtonAt(engine::GameObject* canvas, const char* name, Vector2 at, Vector2 size, int* clicks) {
    engine::Image* image = ImageAt(name, canvas, at, size, {0.3f, 0.3f, 0.8f});
    Label(&image->GetGameObject(), name);
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    subscriptions.push_back(button->onClick.Subscribe([clicks] { ++*clicks; }));
    return button;
  }
  // SDL gives a finger's place as fractions of the window with y growing downwards, while `screen`
  // is in pixels with y growing upwards, hence the division and the flip. In the 720 x 1280 window
  // {360, 840} becomes x 0.5 and y 1 - 0.65625 = 0.34375. The divisors fix that size, so the
  // helper fits no other window.
  void PushFinger(Uint32 type, int64_t finger, Vector2 screen) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = screen.x / 720;
    event.tfinger.y = 1 - screen.y / 1280;
    SDL_PushEvent(&event);
  }

  // Holds what Subscribe returned past the end of ButtonAt, until the fixture itself goes.
  std::vector<engine::Subscription> subscriptions;
};

// Records the application's pause and resume.
struct PauseRecorder : engine::Behaviour {
  // Must be set before the first pause or resume arrives, since the callback writes through it
  // without a check.
  std::vector<bool>* pauses = nullptr;
  void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
};

TEST_F(InputTest, AClickPressesTheButtonUnderItAndNoOther) {
  engine::GameObject* canvas = RootCanvas("Menu");
  int play = 0, shop = 0;
  ButtonAt(canvas, "Play", {0, 200}, {300, 100}, &play);
  ButtonAt(canvas, "Shop", {0, -200}, {300, 100}, &shop);
  WindowFrame();
  // Off the middle but still on Play, which spans -150 to 150 across and 150 to 250 up from the
  // centre.
  Click(FromCentre(100, 230));
  EXPECT_EQ(play, 1);
  EXPECT_EQ(shop, 0);
  // The gap between the buttons: Play starts at 150 and Shop ends at -150, so this click may count
  // for neither.
  Click(FromCentre(0, 0));
  Click(FromCentre(0, -200));
  EXPECT_EQ(play, 1);
  EXPECT_EQ(shop, 1);
  // A press that leaves the button before the release is no click.
  PushMouse(SDL_MOUSEBUTTONDOWN, FromCentre(0, 200));
  // The pointer has left Play before the release. All three events are read in order by the one
  // frame below.
  PushMouse(SDL_MOUSEMOTION, FromCentre(0, 0));
  PushMouse(SDL_MOUSEBUTTONUP, FromCentre(0, 0));
  WindowFrame();
  EXPECT_EQ(play, 1);
}

// What no person can do is the test's own error: a pixel outside the window
// has no colour and a pointer cannot go there. A target is one a person can
// press only when it lies wholly inside the window, a fingertip wide, and is
// what the UI's raycast hits at its middle.
TEST_F(InputTest, PixelsAndPointersOutsideTheWindowAreRefusedAndATargetMustBeWhollyReachable) {
  engine::GameObject* canvas = RootCanvas("Menu");
  int play = 0, other = 0;
  engine::GameObject& button = ButtonAt(canvas, "Play", {0, 0}, {300, 100}, &play)->GetGameObject();
  // Spans 240 to 440 from the centre with the window's edge at 360. Its middle, at 340, is still
  // inside, so a check of the middle alone would let it pass.
  engine::GameObject& cut = ButtonAt(canvas, "Cut", {340, 400}, {200, 100}, &other)->GetGameObject();  // half beyond the edge
  engine::GameObject& small = ButtonAt(canvas, "Small", {0, -300}, {30, 30}, &other)->GetGameObject();
  engine::GameObject& covered = ButtonAt(canvas, "Covered", {0, 300}, {200, 100}, &other)->GetGameObject();
  // Laid after Covered and larger than it on every side. It has no button of its own: a plain
  // image is enough to take the hit.
  ImageAt("Cover", canvas, {0, 300}, {220, 120}, {0.2f, 0.2f, 0.2f});
  WindowFrame();
  const engine::PixelBuffer shown = Screenshot();
  // One step past each edge in turn: left, right, bottom, top. Pixels run from 0 to 719 and 0 to
  // 1279, so 720 and 1280 are the first ones outside.
  for (Vector2 outside : {Vector2{-1, 10}, Vector2{720, 10}, Vector2{10, -1}, Vector2{10, 1280}}) {
    EXPECT_THROW(PixelAt(shown, outside), std::out_of_range);
    EXPECT_THROW(PushMouse(SDL_MOUSEBUTTONDOWN, outside), std::out_of_range);
  }
  EXPECT_NO_THROW(PixelAt(shown, {719, 1279}));

  engine::Rect at;
  ASSERT_TRUE(Reach(button, at));
  Click(at.center());
  EXPECT_EQ(play, 1);
  EXPECT_FALSE(Reach(cut, at)) << "cut by the window's edge";
  EXPECT_FALSE(Reach(small, at)) << "smaller than a fingertip";
  EXPECT_FALSE(Reach(covered, at)) << "another element takes the hit there";
  button.SetActive(false);
  EXPECT_FALSE(Reach(button, at)) << "hidden";
  // The three refused buttons share this counter; asking whether they can be reached has pressed
  // none of them.
  EXPECT_EQ(other, 0);
}

TEST_F(InputTest, APopupsBackdropBlocksClicksOnWhatLiesUnderItAndItsCloseButtonClosesIt) {
  int play = 0, closed = 0;
  ButtonAt(RootCanvas("Menu"), "Play", {0, 200}, {300, 100}, &play);
  engine::GameObject* popups = RootCanvas("PopUps", 10);
  engine::GameObject* popup = Box("Popup", popups, {0, 0}, {720, 1280});
  ImageAt("Backdrop", popup, {0, 0}, {720, 1280}, {0, 0, 0, 0.6f});
  engine::Button* close = ButtonAt(popup, "Close", {0, -300}, {200, 80}, &closed);
  // A second handler beside the counter. Hiding the popup takes its child the backdrop away too,
  // which lets the last click at the same point reach Play.
  subscriptions.push_back(close->onClick.Subscribe([popup] { popup->SetActive(false); }));
  WindowFrame();
  Click(FromCentre(0, 200));
  EXPECT_EQ(play, 0) << "the backdrop takes the click";
  Click(FromCentre(0, -300));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(popup->ActiveSelf());
  Click(FromCentre(0, 200));
  EXPECT_EQ(play, 1);
}

TEST_F(InputTest, ADragMovesAScrollViewsContent) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  engine::Image* view = ImageAt("View", canvas, {0, 0}, {400, 400}, {0.2f, 0.2f, 0.2f});
  auto* scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  // Without inertia the content stops where the pointer lets go, and unrestricted movement keeps
  // it from being held at an end, so the distance moved is the drag's own.
  scroll->inertia = false;
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
  engine::Image* content = ImageAt("Content", &view->GetGameObject(), {0, 0}, {400, 1200}, {0.5f, 0.5f, 0.5f});
  scroll->content = content->GetRectTransform();
  WindowFrame();
  // From -100 to 50 is 150 upwards, and the content starts at 0.
  Drag(FromCentre(0, -100), FromCentre(0, 50));
  EXPECT_NEAR(content->GetRectTransform()->AnchoredPosition().y, 150, 1.5f);
}

TEST_F(InputTest, TheMouseWheelScrollsTheViewUnderThePointer) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  engine::Image* view = ImageAt("View", canvas, {0, 0}, {400, 400}, {0.2f, 0.2f, 0.2f});
  auto* scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
  engine::Image* content = ImageAt("Content", &view->GetGameObject(), {0, 0}, {400, 1200}, {0.5f, 0.5f, 0.5f});
  scroll->content = content->GetRectTransform();
  WindowFrame();
  // SDL wants the place in its own window coordinates, so the screen point is converted first. A
  // null window means the one that has the mouse. The frame after the warp lets the new pointer
  // place be read before the wheel turns.
  engine::Vector2 over = window->ToWindowPoint(FromCentre(0, 0));
  SDL_WarpMouseInWindow(nullptr, static_cast<int>(over.x), static_cast<int>(over.y));
  WindowFrame();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.preciseY = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
  WindowFrame();
  // Two notches give 80, so a line is 40. Turning down moves the content up, which shows what lies
  // below.
  EXPECT_NEAR(content->GetRectTransform()->AnchoredPosition().y, 80, 1e-3f) << "two notches down, a line each";
}

TEST_F(InputTest, TheFirstFingerOnATouchScreenIsThePointer) {
  int play = 0, shop = 0;
  engine::GameObject* canvas = RootCanvas("Menu");
  ButtonAt(canvas, "Play", {0, 200}, {300, 100}, &play);
  ButtonAt(canvas, "Shop", {0, -200}, {300, 100}, &shop);
  WindowFrame();
  // Finger 8 presses and lifts on Shop while finger 7 is still down on Play. Only the ids tell
  // them apart: the second release must not end the first finger's press.
  PushFinger(SDL_FINGERDOWN, 7, FromCentre(0, 200));
  PushFinger(SDL_FINGERDOWN, 8, FromCentre(0, -200));  // a second finger does nothing
  PushFinger(SDL_FINGERUP, 8, FromCentre(0, -200));
  PushFinger(SDL_FINGERUP, 7, FromCentre(0, 200));
  WindowFrame();
  EXPECT_EQ(play, 1);
  EXPECT_EQ(shop, 0);
}

TEST_F(InputTest, TypedTextGoesToTheFocusedInputField) {
  engine::Image* box = ImageAt("Name", RootCanvas("Canvas"), {0, 0}, {400, 80}, {0.9f, 0.9f, 0.9f});
  auto* field = box->GetGameObject().AddComponent<engine::InputField>();
  field->textComponent = Label(&box->GetGameObject(), "", 30, engine::Color::black());
  std::vector<std::string> submitted;
  subscriptions.push_back(field->onSubmit.Subscribe([&](const std::string& text) { submitted.push_back(text); }));
  auto type = [](const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies no more than the event's fixed buffer holds and ends it with a zero; a longer text
    // would be cut.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  };
  auto key = [](SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
  };
  type("ignored");  // nothing has the focus yet
  WindowFrame();
  Click(FromCentre(0, 0));
  ASSERT_TRUE(field->IsFocused());
  type("Brass");
  type("mööx");
  // Takes off the x alone, leaving both two-byte letters whole. The result also shows that
  // "ignored" was not kept until the field got the focus.
  key(SDLK_BACKSPACE);
  WindowFrame();
  EXPECT_EQ(field->GetText(), "Brassmöö");
  key(SDLK_RETURN);
  WindowFrame();
  EXPECT_EQ(submitted, std::vector<std::string>{"Brassmöö"});
}

// Takes the back button each frame, as a popup does.
struct BackTaker : engine::Behaviour {
  int taken = 0;
  void Update() override { taken += engine::Input::TakeBackButton(); }
};

TEST_F(InputTest, EscapeIsTheBackButtonOncePerPressForOneReceiver) {
  // The two takers are summed because the test does not care which of them gets the press, only
  // that one does.
  auto* first = RootCanvas("Canvas")->AddComponent<BackTaker>();
  auto* second = RootCanvas("Other")->AddComponent<BackTaker>();
  auto escape = [](bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
  };
  escape(false);
  escape(true);  // the key held down: the same press
  WindowFrame();
  EXPECT_EQ(first->taken + second->taken, 1);
  WindowFrames(3);
  EXPECT_EQ(first->taken + second->taken, 1) << "a press lasts one frame";
  // Counts as a new press although no key release was pushed, because it is not marked as a
  // repeat.
  escape(false);
  WindowFrame();
  EXPECT_EQ(first->taken + second->taken, 2);
}

TEST_F(InputTest, LosingFocusOrMinimisingPausesTheApplicationAndComingBackResumesIt) {
  std::vector<bool> pauses;
  engine::GameObject::Create("Recorder")->AddComponent<PauseRecorder>()->pauses = &pauses;
  WindowFrame();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowFrame();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  WindowFrame();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: stays paused
  // Pumps without running a frame, so the pause and resume recorded from here on come from reading
  // the events.
  window->PumpEvents(player);
  EXPECT_TRUE(window->Minimized());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  window->PumpEvents(player);
  EXPECT_FALSE(window->Minimized());
  // One more pause and one more resume. A focus gain acted on while minimised would have added an
  // entry.
  EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(InputTest, ClosingTheWindowEndsTheRealTimeLoopBeforeAnotherFrame) {
  WindowFrame();
  const int64_t frames = engine::Time::frameCount();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  std::atomic<bool> stop{false};
  // The close is already queued when the loop starts and `stop` stays false, so the close is what
  // ends it. The unchanged frame count shows it was read before a frame ran.
  EXPECT_EQ(window->RunRealtime(player, stop), 0);
  EXPECT_TRUE(window->CloseRequested());
  EXPECT_EQ(engine::Time::frameCount(), frames);
}

TEST_F(InputTest, AResizeGivesTheScreenItsNewSizeAndLaysTheCanvasesOutAgain) {
  engine::GameObject* canvas = RootCanvas("Canvas");
  engine::Image* corner = ImageAt("Corner", canvas, {0, 0}, {100, 100}, {1, 0, 0});
  // Anchored to the top right corner and set 50 in from both edges, so the square follows the
  // corner when the size changes.
  RectOf(&corner->GetGameObject()).SetAnchors({1, 1}, {1, 1});
  RectOf(&corner->GetGameObject()).SetAnchoredPosition({-50, -50});
  WindowFrame();
  SDL_Window* sdl = nullptr;  // this test's window: the newest of the process
  // SDL numbers windows upwards as it makes them, so the last id found belongs to the newest.
  for (Uint32 id = 1; id < 1000; ++id)
    if (SDL_Window* found = SDL_GetWindowFromID(id)) sdl = found;
  ASSERT_NE(sdl, nullptr);
  SDL_SetWindowSize(sdl, 600, 800);
  // The window manager may apply the new size some time after the call, so events are pumped until
  // the screen reports it or the limit of 200 runs out.
  ASSERT_TRUE(RunUntil([&] {
    window->PumpEvents(player);
    return engine::Screen::width() == 600;
  }, 200)) << "the window manager never resized the window";
  EXPECT_EQ(engine::Screen::height(), 800);
  WindowFrame();
  engine::PixelBuffer pixels = Screenshot();
  EXPECT_EQ(pixels.width, 600);
  EXPECT_EQ(PixelAt(pixels, {550, 750}), 0xFF0000FFu) << "the top right corner follows the new size";
}

}  // namespace
