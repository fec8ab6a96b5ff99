/*
 * Builds UI object trees in code: a prefab with a rect root, then children, panels, texts,
 * buttons, rows and scroll views under a given parent. The placing helpers create a rect-based
 * object and then set its anchors, pivot, size and position, while others add components to it.
 * Larger pieces are made from smaller ones, so a later step often replaces a default size or
 * anchor set by an earlier one. The returned pointers let the caller go on adjusting what was
 * built.
 */
#include "game/ui/screens/TemplateParts.h"

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/localization/Translator.h"

namespace TemplateParts {

using engine::GameObject;

engine::Prefab UiPrefab(std::string name, std::function<void(GameObject&)> build) {
  // The last member makes the root's transform a RectTransform, which RectOf relies on when the
  // build function lays out the root.
  return {std::move(name), std::move(build), [] { return std::make_unique<engine::RectTransform>(); }};
}

// The cast is unchecked: the object must have been created with a RectTransform, as Child,
// Stretched and UiPrefab do. A plain Transform here would be undefined behaviour.
engine::RectTransform& RectOf(GameObject& go) { return static_cast<engine::RectTransform&>(go.GetTransform()); }

GameObject* Child(GameObject& parent, const char* name, engine::Vector2 size) {
  GameObject* child = GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
  RectOf(*child).SetSizeDelta(size);
  return child;
}

GameObject* At(GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
  GameObject* go = Child(parent, name, size);
  RectOf(*go).SetAnchoredPosition(position);
  return go;
}

GameObject* Stretched(GameObject& parent, const char* name) {
  GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
  engine::RectTransform& rect = RectOf(*go);
  rect.SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's opposite corners, the size delta is the difference from the
  // parent's size, so zero fills it exactly and keeps doing so when the parent is resized.
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return go;
}

GameObject* Pinned(GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 offset,
                   engine::Vector2 size) {
  GameObject* go = Child(parent, name, size);
  engine::RectTransform& rect = RectOf(*go);
  // Anchor and pivot are the same point, so the offset runs from the parent's corner or edge to
  // the same one of the child. Anchor {1, 1} with offset {-20, -20} leaves a gap of 20 at the top
  // and right.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
  return go;
}

engine::Image* Fill(GameObject& go, engine::Color color) {
  auto* image = go.AddComponent<engine::Image>();
  image->color = color;
  return image;
}

GameObject* CoveringPanel(GameObject& root, engine::Vector2 size) {
  Stretch(root);
  // The root darkens all it covers with black at 60% opacity; the panel is its child and so is
  // drawn over that shade.
  Fill(root, {0, 0, 0, 0.6f});
  GameObject* panel = Child(root, "Panel", size);
  Fill(*panel, kPanelColor);
  return panel;
}

void Stretch(GameObject& go, float inset) {
  RectOf(go).SetAnchors({0, 0}, {1, 1});
  // The inset is taken from both sides: an inset of 10 makes the rectangle 20 smaller than its
  // parent in width and in height.
  RectOf(go).SetSizeDelta({-2 * inset, -2 * inset});
  RectOf(go).SetAnchoredPosition({0, 0});
}

engine::Text* TextChild(GameObject& parent, const char* name) {
  GameObject* go = Child(parent, name);
  Stretch(*go, kTextInset);
  return go->AddComponent<engine::Text>();
}

engine::Text* FillingText(GameObject& parent, const char* name, float fontSize) {
  engine::Text* text = TextChild(parent, name);
  text->fontSize = fontSize;
  // The text takes no pointer hits itself, leaving them to the graphic it lies on.
  text->raycastTarget = false;
  return text;
}

engine::Text* Translated(engine::Text* text, const std::string& key) {
  text->GetGameObject().AddComponent<Orvane::Distribution::Translator>()->key = key;
  return text;
}

engine::Text* TranslatedLabel(GameObject& parent, const std::string& key, float fontSize) {
  return Translated(FillingText(parent, "Label", fontSize), key);
}

engine::Image* IconAboveLabel(GameObject& face, const std::string& sprite, engine::Text& label, float labelHeight) {
  constexpr float kIconInset = 8;
  engine::RectTransform& band = RectOf(label.GetGameObject());
  // Replaces whatever anchors the label had: it becomes a band along the bottom edge of the face,
  // labelHeight tall and inset at the left and right.
  band.SetAnchors({0, 0}, {1, 0});
  band.SetPivot({0.5f, 0});
  band.SetSizeDelta({-2 * kTextInset, labelHeight});
  band.SetAnchoredPosition({0, 0});
  GameObject* go = Stretched(face, "Icon");
  RectOf(*go).SetPivot({0.5f, 1});
  // The pivot is at the top, so the lost height comes off the bottom. On a 200 x 200 face with a
  // label of 50, the icon is 184 wide and 142 high; starting 8 below the top, it ends at 150,
  // exactly where the label band begins.
  RectOf(*go).SetSizeDelta({-2 * kIconInset, -labelHeight - kIconInset});
  RectOf(*go).SetAnchoredPosition({0, -kIconInset});
  auto* icon = go->AddComponent<engine::Image>();
  icon->sprite = sprite;
  icon->raycastTarget = false;
  return icon;
}

engine::Button* ButtonChild(GameObject& parent, const char* name) {
  GameObject* go = Child(parent, name, {240, 90});
  go->AddComponent<engine::Image>()->color = kButtonColor;
  return go->AddComponent<engine::Button>();
}

engine::Button* LabelledButton(GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                               const std::string& key, engine::Text** label, float fontSize) {
  engine::Button* button = ButtonAt(parent, name, position);
  // Overrides the 240 x 90 that ButtonChild gives every button.
  RectOf(button->GetGameObject()).SetSizeDelta(size);
  // An empty key yields a plain label with no Translator, whose text the caller can set through
  // the optional label pointer.
  engine::Text* text = key.empty() ? FillingText(button->GetGameObject(), "Label", fontSize)
                                   : TranslatedLabel(button->GetGameObject(), key, fontSize);
  if (label) *label = text;
  return button;
}

engine::Text* TextIn(GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                     float fontSize) {
  engine::Text* text = TextAt(parent, name, position);
  RectOf(text->GetGameObject()).SetSizeDelta(size);
  text->fontSize = fontSize;
  return text;
}

engine::Text* TextAt(GameObject& parent, const char* name, engine::Vector2 position) {
  // Unlike TextChild, this text has a fixed size and does not follow its parent's; TextIn replaces
  // the 200 x 50 with its own.
  return At(parent, name, position, {200, 50})->AddComponent<engine::Text>();
}

engine::Button* ButtonAt(GameObject& parent, const char* name, engine::Vector2 position) {
  engine::Button* button = ButtonChild(parent, name);
  RectOf(button->GetGameObject()).SetAnchoredPosition(position);
  return button;
}

namespace {

void CentredLine(engine::HorizontalOrVerticalLayoutGroup& line, float spacing) {
  line.spacing = spacing;
  line.childAlignment = engine::TextAnchor::MiddleCenter;
  // With control and expansion both off, the group only positions its children: each keeps the
  // size it was built with, and spare room stays around the centred line instead of being shared
  // out.
  line.childControlWidth = line.childControlHeight = false;
  line.childForceExpandWidth = line.childForceExpandHeight = false;
}

}  // namespace

void CentredRow(GameObject& go, float spacing) { CentredLine(*go.AddComponent<engine::HorizontalLayoutGroup>(), spacing); }

void CentredColumn(GameObject& go, float spacing) { CentredLine(*go.AddComponent<engine::VerticalLayoutGroup>(), spacing); }

engine::ScrollRect* VerticalScrollView(GameObject& viewport, engine::Vector2 contentSize) {
  auto* scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  auto& content = static_cast<engine::RectTransform&>(Child(viewport, "Content", contentSize)->GetTransform());
  // Anchor and pivot are both the top-left corner, so the view starts at the top of the content
  // and a taller content grows downwards. The width is fixed by contentSize and does not follow
  // the viewport.
  content.SetAnchors({0, 1}, {0, 1});
  content.SetPivot({0, 1});
  content.SetAnchoredPosition({0, 0});
  scroll->content = &content;
  return scroll;
}

engine::Animator* AnimatorOn(GameObject& go, std::vector<engine::AnimatorParameter> parameters) {
  auto* animator = go.AddComponent<engine::Animator>();
  // The controller carries the caller's parameters and a single half-second Idle state with no
  // transitions listed, so setting a parameter stores its value but leads to no other state.
  animator->SetController(std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
      .parameters = std::move(parameters), .states = {{.name = "Idle", .clip = {.name = "Idle", .length = 0.5f}}}}));
  return animator;
}

}  // namespace TemplateParts
