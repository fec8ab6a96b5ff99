#pragma once
// The game's window on SDL2: its life and its input. Pointer input (the mouse
// and the first finger on a touch screen) becomes the engine's own pointer
// events, queued on the EventSystem the tests drive, so a click goes through
// the same hit test and the same blocking as a test's tap; typed text goes to
// the focused input field; Escape is the device's back button. Focus loss and
// minimising pause the application as a phone's backgrounding does, and
// coming back resumes it; a resize gives
// the screen its new size and lays the canvases out again; closing the
// window asks the program to quit as Ctrl-C does. Drawing is SceneDrawer's,
// sound AudioPlayer's (muted with the application while it is paused).
//
// Nothing else in the engine knows this file: without a window the engine is
// headless, as under test.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/window/Png.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class AudioPlayer;
class Player;
class SceneDrawer;
class SpriteArt;
class TextDrawer;

struct WindowOptions {
  // The window's size in pixels; a phone's portrait by default, scaled down
  // to fit the screen unless `exactSize`.
  int32_t width = 720;
  int32_t height = 1280;
  bool exactSize = false;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Brassmoor";
  // SDL's audio driver ("dummy": sound goes nowhere, as tests want); empty: the system's.
  std::string audioDriver;
};

class Window {
 public:
  // Whether a display is there to open a window on.
  static bool DisplayAvailable();
  // The open window, or null with the reason in `error` ("no display", a
  // missing font, no renderer).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles everything the window and the pointer did since the last call.
  void PumpEvents(Player& player);
  bool CloseRequested() const { return closeRequested_; }
  bool Minimized() const { return minimized_; }

  // Draws the scene as it stands into the hidden buffer (only what changed
  // since the last drawing), and lets the sound follow it; Present shows it,
  // unless nothing changed since the last showing.
  void Draw();
  // The sound's player; null when there is no audio device (the game is silent).
  AudioPlayer* Audio() const { return audio_.get(); }
  void Present();
  // The pixels of the last Draw (read before Present).
  PixelBuffer ReadPixels() const;
  // The output's size in pixels (the engine's Screen follows it).
  int32_t Width() const;
  int32_t Height() const;
  // Window coordinates (from the top left, as SDL's events give them) of an
  // engine screen point (pixels from the bottom left).
  Vector2 ToWindowPoint(Vector2 screen) const;

  // Frames on the system clock at the target frame rate until `stop` is set,
  // the window is closed or the application quits: events, frame, drawing,
  // vsync or a sleep. Minimised, it runs no frame and waits for events.
  int64_t RunRealtime(Player& player, const std::atomic<bool>& stop);

 private:
  Window() = default;
  void Handle(const SDL_Event& event, Player& player);
  // The application's pause, and the sound's with it.
  void SetPaused(Player& player, bool paused);
  // The engine screen point of window coordinates.
  Vector2 ToScreenPoint(float x, float y) const;
  void Resized();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextDrawer> text_;
  std::unique_ptr<SpriteArt> art_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<AudioPlayer> audio_;
  bool closeRequested_ = false;
  bool minimized_ = false;
  bool unshown_ = false;  // drawn since the last Present
  bool mouseDown_ = false;
  int64_t finger_ = -1;  // the touch that drives the pointer, while down
};

}  // namespace engine
