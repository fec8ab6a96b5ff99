/*
 * Implements the row list of a debugger page and the single canvas that owns the pages. The canvas
 * makes its debuggers on first use, sorts them, then lets each fill its own screen. Taps and
 * switches find a row by its text and run its callback, while showing a page can rebuild its rows
 * and rereads its toggles.
 */
#include "game/debug/sdk/Debugger.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/sdk/AccessProcess.h"
#include "game/sdk/OrvanePimentra.h"

namespace Debugger {

Screen::Widget& Screen::Label(const std::string& text) {
  _widgets.push_back({.kind = Widget::Kind::Label, .text = text});
  return _widgets.back();
}

Screen::Widget& Screen::Label(const std::string& text, const std::string& value) {
  _widgets.push_back({.kind = Widget::Kind::LabelValue, .text = text, .value = value});
  return _widgets.back();
}

Screen::Widget& Screen::Button(const std::string& label, std::function<void()> callback) {
  _widgets.push_back({.kind = Widget::Kind::Button, .text = label, .onClick = std::move(callback)});
  return _widgets.back();
}

Screen::Widget& Screen::Toggle(const std::string& label, bool value, std::function<void(bool)> callback,
                               std::function<bool()> refresh) {
  _widgets.push_back({.kind = Widget::Kind::Toggle,
                      .text = label,
                      .isOn = value,
                      .onToggle = std::move(callback),
                      .refresh = std::move(refresh)});
  return _widgets.back();
}

Screen::Widget* Screen::Find(const std::string& text) {
  // The first visible match wins, so a later row with the same text can't be reached by Tap or
  // Switch until the earlier one is hidden.
  for (Widget& widget : _widgets)
    if (widget.visible && widget.text == text) return &widget;
  return nullptr;
}

void Screen::Tap(const std::string& text) {
  Widget* widget = Find(text);
  if (!widget || widget->kind != Widget::Kind::Button || !widget->onClick) return;
  // The callback may add rows, which moves the widgets: call a copy.
  std::function<void()> callback = widget->onClick;
  callback();
}

void Screen::Switch(const std::string& text, bool on) {
  Widget* widget = Find(text);
  // Switching to the state already held returns here, so the callback runs on real changes alone.
  if (!widget || widget->kind != Widget::Kind::Toggle || widget->isOn == on) return;
  widget->isOn = on;
  // The new state is stored first and the callback runs from a copy, since it may add or clear
  // rows and leave `widget` dangling.
  if (std::function<void(bool)> callback = widget->onToggle) callback(on);
}

void Screen::Refresh() {
  // Writes the state directly without calling onToggle, so rereading a setting doesn't apply it
  // again.
  for (Widget& widget : _widgets)
    if (widget.kind == Widget::Kind::Toggle && widget.refresh) widget.isOn = widget.refresh();
}

namespace {
std::unique_ptr<DebuggerCanvas>& Held() {
  static std::unique_ptr<DebuggerCanvas> canvas;
  // The static initialiser registers the hook once, on the first call. After a reset, the next
  // Instance() builds a fresh canvas.
  static const bool hooked = (engine::AddResetHook([] { canvas.reset(); }), true);
  (void)hooked;
  return canvas;
}
}  // namespace

DebuggerCanvas& DebuggerCanvas::Instance() {
  std::unique_ptr<DebuggerCanvas>& canvas = Held();
  // The pointer is set only after the constructor returns, so a SetupScreen that called Instance()
  // would start building another canvas without end.
  if (!canvas) canvas.reset(new DebuggerCanvas());
  return *canvas;
}

DebuggerCanvas::DebuggerCanvas() {
  for (const auto& make : CustomDebuggerFactories()) {
    Page page{make(), {}};
    engine::Log::Info("CustomDebugger '" + page.debugger->GetTitle() + "' found");
    _pages.push_back(std::move(page));
  }
  // Pages with equal order indexes keep their factory order.
  std::stable_sort(_pages.begin(), _pages.end(), [](const Page& a, const Page& b) {
    return a.debugger->GetOrderIndex() < b.debugger->GetOrderIndex();
  });
  // Screens are filled after the sort because sorting moves the pages, and a reference to a screen
  // taken during setup would then point at the wrong one.
  for (Page& page : _pages) {
    page.screen.title = page.debugger->GetTitle();
    page.screen.orderIndex = page.debugger->GetOrderIndex();
    page.debugger->SetupScreen(page.screen);
  }
}

void DebuggerCanvas::Open() {
  AccessProcess::SetTrustedUser(true);
  AccessProcess::SetAccess(true);
  OrvanePimentra::TrackCustomEvent("debugger_opened", engine::json::Json::object());
  _open = true;
}

Screen* DebuggerCanvas::ShowPage(const std::string& title) {
  for (Page& page : _pages)
    if (page.screen.title == title) {
      if (page.debugger->ReSetupScreenOnShown()) {
        page.screen.Clear();
        page.debugger->SetupScreen(page.screen);
      }
      page.screen.Refresh();
      return &page.screen;
    }
  return nullptr;
}

void TryOpen() { DebuggerCanvas::Instance().Open(); }

}  // namespace Debugger
