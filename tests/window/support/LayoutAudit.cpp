#include "window/support/LayoutAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/window/TextDrawer.h"
#include "game/data/records/ItemNames.h"

namespace testing_support {

namespace {

using engine::GameObject;
using engine::Rect;

// Half a pixel: rectangles scaled from the reference layout land between pixels.
constexpr float kSlack = 0.5f;
// Fonts come in whole pixel sizes, so a text that fits at the reference size
// may be drawn a few per cent smaller in a scaled window; more is a text too
// big for its rectangle.
constexpr float kLeastFit = 0.95f;
// A text whose rectangle comes closer than this (window pixels) to the
// rectangle of a text above or below it touches it: the lines of a text that
// fills its rectangle's height (a wrapped one) run into the next text's.
// Side by side, short texts stand in the middle of their rectangles.
constexpr float kTouch = 1.5f;

std::string Describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return out.str();
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The overlap of two rectangles; empty (zero width or height) when they do not meet.
Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Meet(const Rect& both) { return both.width > 1 && both.height > 1; }

Rect GrownUpAndDown(const Rect& r, float by) { return {r.x, r.y - by, r.width, r.height + 2 * by}; }

bool IsDefault(const engine::RectTransform& rect) {
  const engine::RectTransform fresh;
  return rect.AnchorMin() == fresh.AnchorMin() && rect.AnchorMax() == fresh.AnchorMax() &&
         rect.Pivot() == fresh.Pivot() && rect.SizeDelta() == fresh.SizeDelta() &&
         rect.AnchoredPosition() == engine::Vector2{0, 0};
}

// The graphic the window draws for the object: its first enabled one.
const engine::Graphic* DrawnGraphic(const GameObject& go) {
  for (const auto& component : go.Components())
    if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get()); graphic && graphic->Enabled())
      return graphic;
  return nullptr;
}

// Whether the graphic puts any colour on the screen at this opacity.
bool Shows(const engine::Graphic& graphic, float alpha) {
  if (alpha * graphic.color.a <= 0) return false;
  if (auto* text = dynamic_cast<const engine::Text*>(&graphic)) return !text->GetText().empty();
  return true;
}

// An image that names no sprite is drawn as a box of its colour: left white,
// it is a blank where a picture was meant.
bool IsWhiteBox(const engine::Image& image) {
  return image.sprite.empty() && image.color.r >= 1 && image.color.g >= 1 && image.color.b >= 1;
}

// A label or a sprite (an icon) on the control or under it: a plain coloured
// box tells a player nothing.
bool HasFace(const GameObject& go) {
  if (!go.ActiveSelf()) return false;
  if (const engine::Graphic* graphic = DrawnGraphic(go); graphic && Shows(*graphic, 1)) {
    if (dynamic_cast<const engine::Text*>(graphic)) return true;
    if (auto* image = dynamic_cast<const engine::Image*>(graphic); image && !image->sprite.empty()) return true;
  }
  for (engine::Transform* child : go.GetTransform().Children())
    if (HasFace(child->GetGameObject())) return true;
  return false;
}

struct Scope {
  bool audited = false;     // inside the tree under audit, not the rest of its canvas
  float alpha = 1;
  bool scrolled = false;    // inside a scroll view's content
  Rect view;                // what of it shows
  bool keepX = false, keepY = false;  // the sides a scroll view does not move along
  // The content it scrolls with, once inside it: what lies past the
  // content's ends along the way it scrolls never scrolls into view.
  const engine::RectTransform* pendingContent = nullptr;
  bool inContent = false;
  Rect content;
  bool alongX = false, alongY = false;
};

// A name of joined words ("StarterPackPopup", "GreenCoins") is an
// identifier no player should read; a plain word (a tab called "Deck", the
// "Diamonds") may be a text of its own.
bool IsIdentifier(std::string_view name) {
  return std::any_of(name.begin() + std::min<size_t>(1, name.size()), name.end(),
                     [](unsigned char c) { return std::isupper(c); });
}

// The first item id of the catalogue that `text` shows as a word of its own
// ("GreenCoins x500"): the item's id where its name was meant.
std::string_view ShownItemId(std::string_view text) {
  auto word = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  for (size_t start = 0; start < text.size();) {
    while (start < text.size() && !word(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && word(text[end])) ++end;
    const std::string_view shown = text.substr(start, end - start);
    if (IsIdentifier(shown))
      for (const auto& [id, name] : engine::json::EnumNames<ItemNames>::values)
        if (shown == name) return name;
    start = end;
  }
  return {};
}

// A format's "{0}", "{1}"... drawn as it stands: the text was never filled.
bool ShowsPlaceholder(const std::string& text) {
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    size_t digit = open + 1;
    while (digit < text.size() && std::isdigit(static_cast<unsigned char>(text[digit]))) ++digit;
    if (digit > open + 1 && digit < text.size() && text[digit] == '}') return true;
  }
  return false;
}

struct ShownText {
  std::string path, text;
  Rect shown;
  int32_t order;  // in the drawing
};

// An image no colour shows through, which hides what was drawn before it.
struct Cover {
  std::string path;
  Rect shown;
  int32_t order;
  bool box;  // no sprite: solid to its edges (a sprite may show through round its picture)
  bool outside;  // drawn by the rest of the canvas (a panel sliding in, a toast), not the tree under audit
};

class Walk {
 public:
  Walk(engine::TextDrawer& text, engine::Vector2 screen, const GameObject& audited, std::string templateName)
      : text_(text), window_{0, 0, screen.x, screen.y}, audited_(audited), templateName_(std::move(templateName)) {}

  void Visit(const GameObject& go, Scope scope, const std::string& parentPath) {
    if (!go.ActiveSelf()) return;
    // Paths start at the tree under audit; what lies outside it is named from its canvas.
    std::string path = parentPath.empty() ? go.GetName() : parentPath + "/" + go.GetName();
    if (&go == &audited_) {
      scope.audited = true;
      path = go.GetName();
    }
    if (scope.pendingContent == &go.GetTransform()) {
      scope.inContent = true;
      scope.content = scope.pendingContent->WorldRect();
    }
    const engine::ScrollRect* scroll = nullptr;
    bool controls = false;
    for (const auto& component : go.Components()) {
      if (!component->Enabled()) continue;
      if (auto* group = dynamic_cast<const engine::CanvasGroup*>(component.get()))
        scope.alpha = group->ignoreParentGroups ? group->alpha : scope.alpha * group->alpha;
      else if (auto* s = dynamic_cast<const engine::ScrollRect*>(component.get()))
        scroll = s;
      else if (auto* control = dynamic_cast<const engine::Selectable*>(component.get());
               control && control->IsInteractable())
        controls = true;
    }
    // A scroll view that takes a click is the backdrop of what it scrolls.
    if (scope.audited && controls && !scroll && !HasFace(go))
      Fault(path, "takes a click but shows no label, icon or sprite");
    if (scope.alpha <= 0) return;
    auto* rect = dynamic_cast<const engine::RectTransform*>(&go.GetTransform());
    if (const engine::Graphic* graphic = DrawnGraphic(go); graphic && rect && Shows(*graphic, scope.alpha))
      CheckGraphic(*graphic, *rect, scope, path);
    if (scroll && scroll->ViewRect()) {
      const Rect view = scroll->ViewRect()->WorldRect();
      scope.view = scope.scrolled ? Intersection(scope.view, view) : view;
      scope.scrolled = true;
      // A view that scrolls neither way only masks what slides through it.
      scope.keepX = scroll->vertical && !scroll->horizontal;
      scope.keepY = scroll->horizontal && !scroll->vertical;
      scope.pendingContent = scroll->content.Get();
      scope.inContent = false;
      scope.alongX = scroll->horizontal;
      scope.alongY = scroll->vertical;
    }
    for (engine::Transform* child : go.GetTransform().Children()) Visit(child->GetGameObject(), scope, path);
  }

  void CheckOverlaps() {
    for (size_t i = 0; i < texts_.size(); ++i) {
      // Texts that touch read as one: nothing parts a text that fills its
      // rectangle from the one below it.
      for (size_t j = i + 1; j < texts_.size(); ++j) {
        const Rect both = Intersection(GrownUpAndDown(texts_[i].shown, kTouch), texts_[j].shown);
        if (Meet(both) && !Hidden(both, texts_[i].order))
          Fault(texts_[i].path, "'" + texts_[i].text + "' " +
                                    (Meet(Intersection(texts_[i].shown, texts_[j].shown)) ? "overlaps" : "touches") +
                                    " '" + texts_[j].text + "' of " + texts_[j].path);
      }
      // Wholly covered by its own screen, a text is not shown at all; partly,
      // it is cut. Whatever the rest of the canvas draws over it hides it.
      const bool hidden = Hidden(texts_[i].shown, texts_[i].order);
      for (const Cover& cover : covers_) {
        const Rect both = Intersection(texts_[i].shown, cover.shown);
        if (cover.box && (cover.outside || !hidden) && cover.order > texts_[i].order && Meet(both))
          Fault(texts_[i].path, "'" + texts_[i].text + "' is " + (cover.outside ? "" : "partly ") + "covered by " +
                                    cover.path + " drawn over it");
      }
    }
  }

  std::vector<std::string> faults;

 private:
  void Fault(const std::string& path, const std::string& what) { faults.push_back(path + ": " + what); }

  // Whether an opaque image of the tree under audit drawn after `order`
  // covers all of `area` (a panel over a card).
  bool Hidden(const Rect& area, int32_t order) const {
    return std::any_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
      return !cover.outside && cover.order > order && Inside(area, cover.shown);
    });
  }

  void CheckGraphic(const engine::Graphic& graphic, const engine::RectTransform& rect, const Scope& scope,
                    const std::string& path) {
    const Rect at = rect.WorldRect();
    if (!scope.audited) return Drawn(graphic, at, scope, path, true);
    if (IsDefault(rect)) Fault(path, "is drawn at the default rectangle");
    // A bar's fill at zero is empty along one side only; nothing drawn has no size at all.
    if (at.width <= 0 && at.height <= 0) Fault(path, "has no size " + Describe(at));
    if (at.width <= 0 || at.height <= 0) return;
    Rect shown = at;
    if (scope.scrolled) {
      if ((scope.keepX && (at.xMin() < scope.view.xMin() - kSlack || at.xMax() > scope.view.xMax() + kSlack)) ||
          (scope.keepY && (at.yMin() < scope.view.yMin() - kSlack || at.yMax() > scope.view.yMax() + kSlack)))
        Fault(path, "passes the sides of its scroll view " + Describe(scope.view) + ": " + Describe(at));
      // What lies past the content's ends no scrolling brings into view: a
      // text is never read, a picture is cut at the view's edge for good.
      if (scope.inContent &&
          ((scope.alongX && (at.xMin() < scope.content.xMin() - kSlack || at.xMax() > scope.content.xMax() + kSlack)) ||
           (scope.alongY && (at.yMin() < scope.content.yMin() - kSlack || at.yMax() > scope.content.yMax() + kSlack))))
        Fault(path, "passes the ends of the content it scrolls with " + Describe(scope.content) +
                        ", so no scrolling shows it: " + Describe(at));
      shown = Intersection(at, scope.view);
      if (shown.width <= 0 || shown.height <= 0) return;  // scrolled out of sight
    }
    if (!Inside(shown, window_)) Fault(path, "lies outside the window " + Describe(window_) + ": " + Describe(shown));
    auto* text = dynamic_cast<const engine::Text*>(&graphic);
    if (!text) {
      auto* image = dynamic_cast<const engine::Image*>(&graphic);
      if (image && IsWhiteBox(*image))
        Fault(path, "is an image with no sprite and no colour of its own: drawn as a white box");
      return Drawn(graphic, shown, scope, path, false);
    }
    const int32_t order = drawn_++;
    const float unitPixels = std::fabs(rect.LossyScale().y);
    const float fit = text_.Fit(text->GetText(), text->richText, text->wordWrap, text->fontSize, unitPixels,
                                at.width, at.height);
    if (fit <= 0) return;  // only tags: nothing of it is drawn
    if (ShowsPlaceholder(text->GetText())) Fault(path, "'" + text->GetText() + "' shows a placeholder left unfilled");
    if (text->GetText() == templateName_) Fault(path, "shows its template's name in place of its own text");
    if (std::string_view id = ShownItemId(text->GetText()); !id.empty())
      Fault(path, "'" + text->GetText() + "' shows the item id " + std::string(id) + " in place of its name");
    if (fit < kLeastFit)
      Fault(path, "'" + text->GetText() + "' does not fit its rectangle " + Describe(at) + " at size " +
                      std::to_string(static_cast<int>(text->fontSize)) + " (drawn at " +
                      std::to_string(static_cast<int>(fit * 100)) + "%)");
    texts_.push_back({path, text->GetText(), shown, order});
  }

  // Counts a drawn graphic in the drawing order, and an opaque image as a
  // cover over what was drawn before it.
  void Drawn(const engine::Graphic& graphic, Rect shown, const Scope& scope, const std::string& path, bool outside) {
    if (scope.scrolled) shown = Intersection(shown, scope.view);
    if (shown.width <= 0 || shown.height <= 0) return;
    const int32_t order = drawn_++;
    if (dynamic_cast<const engine::Text*>(&graphic) || graphic.color.a * scope.alpha < 1) return;
    auto* image = dynamic_cast<const engine::Image*>(&graphic);
    covers_.push_back({path, shown, order, image && image->sprite.empty(), outside});
  }

  engine::TextDrawer& text_;
  Rect window_;
  const GameObject& audited_;
  std::string templateName_;
  std::vector<ShownText> texts_;
  std::vector<Cover> covers_;
  int32_t drawn_ = 0;
};

}  // namespace

LayoutAudit::LayoutAudit() {
  std::string why;
  // Only measured, never drawn: no renderer.
  text_ = engine::TextDrawer::Open(nullptr, nullptr, &why);
  if (!text_) throw std::runtime_error("the layout audit cannot measure texts: " + why);
}

LayoutAudit::~LayoutAudit() = default;

std::vector<std::string> LayoutAudit::Check(const GameObject& root, engine::Vector2 screen) {
  std::string name = root.GetName();
  if (constexpr std::string_view kCopy = "(Clone)"; name.ends_with(kCopy)) name.resize(name.size() - kCopy.size());
  Walk walk(*text_, screen, root, IsIdentifier(name) ? name : "");
  // The whole canvas, in its drawing order: what the rest of it draws over the tree counts.
  const engine::Transform* top = &root.GetTransform();
  while (top->Parent()) top = top->Parent();
  walk.Visit(top->GetGameObject(), {}, "");
  walk.CheckOverlaps();
  return std::move(walk.faults);
}

}  // namespace testing_support
