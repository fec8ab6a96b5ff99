#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/FramePacer.h"
#include "engine/loop/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/window/AudioPlayer.h"
#include "engine/window/SceneDrawer.h"
#include "engine/window/SpriteArt.h"
#include "engine/window/TextDrawer.h"

namespace engine {
namespace {

// Pixels a scroll view moves for a notch of the mouse wheel: a line of text.
constexpr float kWheelLine = 40;

InputField* FocusedInputField() {
  for (InputField* field : Object::FindObjectsOfType<InputField>())
    if (field->IsFocused()) return field;
  return nullptr;
}

// The text without its last character (UTF-8: continuation bytes go with it).
std::string WithoutLastCharacter(std::string text) {
  while (!text.empty() && (static_cast<uint8_t>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// SDL's video start connects to the session bus, and libdbus keeps a buffer of
// that connection for the life of the process, even after SDL_Quit: not a leak
// of ours for the sanitizer's leak check to stop a run on.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
#endif

bool Window::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (!DisplayAvailable()) {
    *error = "no display";
    return nullptr;
  }
  // With the software renderer, the window's pixels go to the X server
  // through shared memory rather than through a second, OpenGL renderer,
  // which on a machine without a GPU costs more than the drawing. The
  // environment's SDL_FRAMEBUFFER_ACCELERATION still decides.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The drawing goes to the renderer in batches, also where the environment
  // names the renderer (which SDL takes to turn batching off).
  SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
  // Only the display the environment names: with its server gone SDL would
  // otherwise fall back to a driver that shows nothing (the console's, or
  // none), and a window nobody sees would pass for one. The environment's
  // SDL_VIDEODRIVER still decides.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("no display: ") + SDL_GetError();
    SDL_Quit();  // gives back what the failed start took (its session bus connection among it)
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window);
  int width = options.width, height = options.height;
  if (!options.exactSize) {
    // Keep the phone's shape, smaller where the screen is shorter than a phone is tall.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      double fit = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
      width = std::max(1, static_cast<int>(width * fit));
      height = std::max(1, static_cast<int>(height * fit));
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, flags);
  if (!window->window_) {
    *error = std::string("the window cannot open: ") + SDL_GetError();
    return nullptr;
  }
  Uint32 rendererFlags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  window->renderer_ = SDL_CreateRenderer(window->window_, -1, rendererFlags);
  if (!window->renderer_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!window->renderer_) {
    *error = std::string("no renderer: ") + SDL_GetError();
    return nullptr;
  }
  window->art_ = std::make_unique<SpriteArt>(window->renderer_, std::filesystem::path(Application::assetsPath()) / "Art");
  window->text_ = TextDrawer::Open(window->renderer_, window->art_.get(), error);
  if (!window->text_) return nullptr;
  window->drawer_ = std::make_unique<SceneDrawer>(window->renderer_, *window->text_, *window->art_);
  std::string silent;
  window->audio_ = AudioPlayer::Open(std::filesystem::path(Application::assetsPath()) / "Audio", options.audioDriver,
                                     &silent);
  if (window->audio_) AudioSource::SetDevice(window->audio_.get());
  else Log::Warning("Window: " + silent + "; the game plays without sound");
  window->Resized();
  SDL_StartTextInput();
  return window;
}

Window::~Window() {
  if (audio_) AudioSource::SetDevice(nullptr);
  audio_.reset();
  drawer_.reset();
  text_.reset();  // the textures go before their renderer, the text's before the art it draws from
  art_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

int32_t Window::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int32_t Window::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void Window::Resized() {
  drawer_->Invalidate();  // the output is new
  Screen::SetResolution(Width(), Height());
  for (Canvas* canvas : Canvas::RootCanvases()) canvas->FitToScreen();
}

Vector2 Window::ToScreenPoint(float x, float y) const {
  // Window coordinates differ from the output's pixels on a high-density screen.
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  float sx = static_cast<float>(Width()) / static_cast<float>(std::max(1, windowWidth));
  float sy = static_cast<float>(Height()) / static_cast<float>(std::max(1, windowHeight));
  return {x * sx, static_cast<float>(Height()) - y * sy};
}

Vector2 Window::ToWindowPoint(Vector2 screen) const {
  int windowWidth = 1, windowHeight = 1;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  float sx = static_cast<float>(std::max(1, windowWidth)) / static_cast<float>(std::max(1, Width()));
  float sy = static_cast<float>(std::max(1, windowHeight)) / static_cast<float>(std::max(1, Height()));
  return {screen.x * sx, (static_cast<float>(Height()) - screen.y) * sy};
}

void Window::PumpEvents(Player& player) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, player);
}

void Window::Handle(const SDL_Event& event, Player& player) {
  switch (event.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(player, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!minimized_) SetPaused(player, false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          SetPaused(player, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          minimized_ = false;
          SetPaused(player, false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          drawer_->Invalidate();  // what the screen showed of the window is lost: all of it is drawn and shown again
          break;
        default:
          break;
      }
      break;
    // The mouse, apart from the copies SDL makes of touches (the fingers below are the touch).
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        EventSystem::PointerDown(ToScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
        EventSystem::PointerMove(ToScreenPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (mouseDown_ && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        EventSystem::PointerUp(ToScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      EventSystem::Scroll(ToScreenPoint(static_cast<float>(x), static_cast<float>(y)),
                          Vector2{event.wheel.preciseX, event.wheel.preciseY} * (sign * kWheelLine));
      break;
    }
    // Touch: the first finger down is the pointer until it lifts; others are ignored.
    case SDL_FINGERDOWN:
      if (finger_ < 0) {
        finger_ = event.tfinger.fingerId;
        EventSystem::PointerDown({event.tfinger.x * static_cast<float>(Width()),
                                  (1 - event.tfinger.y) * static_cast<float>(Height())});
      }
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId == finger_)
        EventSystem::PointerMove({event.tfinger.x * static_cast<float>(Width()),
                                  (1 - event.tfinger.y) * static_cast<float>(Height())});
      break;
    case SDL_FINGERUP:
      if (event.tfinger.fingerId == finger_) {
        finger_ = -1;
        EventSystem::PointerUp({event.tfinger.x * static_cast<float>(Width()),
                                (1 - event.tfinger.y) * static_cast<float>(Height())});
      }
      break;
    case SDL_TEXTINPUT:
      if (InputField* field = FocusedInputField()) field->Type(event.text.text);
      break;
    case SDL_KEYDOWN:
      // Escape is the phone's back key (AC_BACK is what SDL makes of that key itself).
      if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && !event.key.repeat) {
        EventSystem::Back();
      } else if (InputField* field = FocusedInputField()) {
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) field->Submit();
        else if (event.key.keysym.sym == SDLK_BACKSPACE) field->SetText(WithoutLastCharacter(field->GetText()));
      } else if (event.key.keysym.sym > SDLK_SPACE && event.key.keysym.sym < 0x7f && !event.key.repeat) {
        EventSystem::Key(static_cast<char>(event.key.keysym.sym));
      }
      break;
    default:
      break;
  }
}

void Window::SetPaused(Player& player, bool paused) {
  player.Pause(paused);
  if (audio_) audio_->SetPaused(paused);
}

void Window::Draw() {
  if (drawer_->Draw()) unshown_ = true;
  if (audio_) audio_->Update();
}

void Window::Present() {
  if (!unshown_) return;  // the window shows this frame already
  SDL_RenderPresent(renderer_);
  unshown_ = false;
}

PixelBuffer Window::ReadPixels() const {
  PixelBuffer pixels;
  pixels.width = Width();
  pixels.height = Height();
  pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4) != 0) {
    Log::Error(std::string("Window: cannot read the pixels: ") + SDL_GetError());
    return {};
  }
  return pixels;
}

int64_t Window::RunRealtime(Player& player, const std::atomic<bool>& stop) {
  FramePacer pacer;
  int64_t frames = 0;
  while (!stop.load() && !Application::quitRequested()) {
    PumpEvents(player);
    if (closeRequested_) break;
    if (minimized_) {
      SDL_WaitEventTimeout(nullptr, 250);  // nothing to show: sleep until the window comes back
      continue;
    }
    player.RunFrame();
    Draw();
    Present();
    ++frames;
    pacer.Wait();
  }
  return frames;
}

}  // namespace engine
