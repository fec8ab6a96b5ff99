#pragma once
// The pieces template builders are made of: a UI template (a rect-transform
// root), sized children, text and button children, and animators.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace TemplateParts {

// The portrait phone screen every screen and popup is laid out for, in canvas
// units; the UI root's scaler fits it to the window. The menu keeps its top
// bar and its tab tray at the screen's edges and everything else inside the
// safe margin.
constexpr engine::Vector2 kReferenceScreen{1080, 1920};
constexpr float kSafeMargin = 30;
constexpr float kTopBarHeight = 180;
constexpr float kTabBarHeight = 225;
// A popup's panel: the screen less its margins, and the room a row of its
// buttons takes at the panel's bottom.
constexpr float kPopupWidth = kReferenceScreen.x - 4 * kSafeMargin;
constexpr float kButtonHeight = 130;
// A popup's panel and a button's face, under white text; the tile behind an
// item's icon in a cell.
constexpr engine::Color kPanelColor{0.17f, 0.18f, 0.24f, 1};
constexpr engine::Color kButtonColor{0.22f, 0.42f, 0.68f, 1};
constexpr engine::Color kCellColor{0.24f, 0.25f, 0.32f, 1};
// Text sizes: titles, body text and small print.
constexpr float kTitleFont = 60, kBodyFont = 42, kSmallFont = 32;
// How far a text keeps from the sides of the box it fills.
constexpr float kTextInset = 4;

engine::Prefab UiPrefab(std::string name, std::function<void(engine::GameObject&)> build);
// The rect transform of an object made by these parts.
engine::RectTransform& RectOf(engine::GameObject& go);
engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 size = {100, 100});
// A child of `size` placed at `position` from its parent's centre.
engine::GameObject* At(engine::GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size);
// A child covering its parent, whatever the parent's size.
engine::GameObject* Stretched(engine::GameObject& parent, const char* name);
// A child of `size` pinned to a point of its parent (`anchor`, 0..1 from the
// bottom left, also its pivot), `offset` away from it: a corner of the
// screen stays a corner at every screen size.
engine::GameObject* Pinned(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 offset,
                           engine::Vector2 size);
// A view service's popup, which has no shared backdrop: `root` covers the
// screen, dimmed, so nothing behind it takes a click, and holds the popup's
// panel of `size` at its centre, which it returns.
engine::GameObject* CoveringPanel(engine::GameObject& root, engine::Vector2 size);
// A plain image of `color` on `go`.
engine::Image* Fill(engine::GameObject& go, engine::Color color);
// A text filling its parent but for a small inset.
engine::Text* TextChild(engine::GameObject& parent, const char* name);
// Makes `go`'s rectangle its parent's, less `inset` on every side.
void Stretch(engine::GameObject& go, float inset = 0);
// Makes `text` show the translation of `key`; returns it.
engine::Text* Translated(engine::Text* text, const std::string& key);
// A text child of `fontSize` that takes no pointer hits: a button's label.
engine::Text* FillingText(engine::GameObject& parent, const char* name, float fontSize);
// The same, showing the translation of `key`.
engine::Text* TranslatedLabel(engine::GameObject& parent, const std::string& key, float fontSize);
// An icon button's face: an image of `sprite` over the top of `face`, above
// its `label` (a text covering the face), which moves into a band of
// `labelHeight` along the face's bottom edge.
engine::Image* IconAboveLabel(engine::GameObject& face, const std::string& sprite, engine::Text& label,
                              float labelHeight);
// A button with its image, in the button colour.
engine::Button* ButtonChild(engine::GameObject& parent, const char* name);
// A button of `size` at `position` with a label of `fontSize` filling it: the
// translation of `key`, or with no key a text its view sets (in `label`).
engine::Button* LabelledButton(engine::GameObject& parent, const char* name, engine::Vector2 position,
                               engine::Vector2 size, const std::string& key, engine::Text** label = nullptr,
                               float fontSize = kBodyFont);
// A text of `fontSize` in a rectangle of `size` at `position`.
engine::Text* TextIn(engine::GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                     float fontSize);
// The same children placed at `position` from their parent's centre.
engine::Text* TextAt(engine::GameObject& parent, const char* name, engine::Vector2 position);
engine::Button* ButtonAt(engine::GameObject& parent, const char* name, engine::Vector2 position);
// Lays the children of `go` out in a row (or a column), centred, each at its
// own size, `spacing` apart.
void CentredRow(engine::GameObject& go, float spacing);
void CentredColumn(engine::GameObject& go, float spacing);
// A vertical list's scroll view on `viewport`, clamped and without inertia,
// whose content (a child "Content" of `contentSize`) hangs from the view's top.
engine::ScrollRect* VerticalScrollView(engine::GameObject& viewport, engine::Vector2 contentSize);
// An animator on `go` whose controller declares `parameters` and rests in one
// short idle state: the views set its triggers and flags, and the window and
// the tests read them; we ship no clips that would move anything.
engine::Animator* AnimatorOn(engine::GameObject& go, std::vector<engine::AnimatorParameter> parameters);

}  // namespace TemplateParts
