#pragma once
// The publisher SDK's on-device debugger, as far as the game uses it: the
// debugger opens on a tester's request (at once in a build with the debug
// tools, and opening it makes the device a tester's for good), and the game
// adds its own pages to it, `CustomDebugger`s, each built on a `Screen` of
// widget rows. The pages the SDK fills itself are not modelled. Built only
// with the debug tools.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Debugger {

// One page: its header and its rows, in order.
class Screen {
 public:
  struct Widget {
    enum class Kind { Label, LabelValue, Button, Toggle };
    Kind kind = Kind::Label;
    std::string text;
    std::string value;  // the right-hand text of a LabelValue
    bool visible = true;
    std::function<void()> onClick;  // a button without one is not interactable
    bool isOn = false;
    std::function<void(bool)> onToggle;
    std::function<bool()> refresh;  // re-reads a toggle's state
    bool Interactable() const { return kind != Kind::Button || static_cast<bool>(onClick); }
  };

  std::string title;
  int32_t orderIndex = 0;
  std::string image;

  // Each adds a row and returns it (valid until the next row is added).
  Widget& Label(const std::string& text);
  Widget& Label(const std::string& text, const std::string& value);
  Widget& Button(const std::string& label, std::function<void()> callback);
  Widget& Toggle(const std::string& label, bool value, std::function<void(bool)> callback,
                 std::function<bool()> refresh = {});

  const std::vector<Widget>& Widgets() const { return _widgets; }
  Widget* Find(const std::string& text);
  // A tester's tap or switch: a button's callback, a toggle's new state.
  void Tap(const std::string& text);
  void Switch(const std::string& text, bool on);
  // The toggles read their state again.
  void Refresh();
  void Clear() { _widgets.clear(); }

 private:
  std::vector<Widget> _widgets;
};

class CustomDebugger {
 public:
  virtual ~CustomDebugger() = default;
  // True: the page is cleared and built again each time it is shown.
  virtual bool ReSetupScreenOnShown() const { return false; }
  virtual std::string GetTitle() const = 0;
  // Ascending among the game's pages.
  virtual int32_t GetOrderIndex() const = 0;
  virtual void SetupScreen(Screen& screen) = 0;
};

// The canvas: created once per process with one page per custom debugger,
// by order index; kept across scene loads.
class DebuggerCanvas {
 public:
  static DebuggerCanvas& Instance();

  // The device becomes a tester's (trusted, with access, for good), the
  // opening is reported, and the canvas shows.
  void Open();
  void Close() { _open = false; }
  bool IsOpen() const { return _open; }

  struct Page {
    std::unique_ptr<CustomDebugger> debugger;
    Screen screen;
  };
  const std::vector<Page>& Pages() const { return _pages; }
  // Shows the page of that title, building it again when its debugger asks;
  // null when there is none.
  Screen* ShowPage(const std::string& title);

 private:
  DebuggerCanvas();
  std::vector<Page> _pages;
  bool _open = false;
};

// Every custom debugger class of the build, one maker each (beside the pages).
std::vector<std::function<std::unique_ptr<CustomDebugger>()>> CustomDebuggerFactories();

// A tester's request to open the debugger. A build with the debug tools is
// a test build: it opens at once.
void TryOpen();

}  // namespace Debugger
