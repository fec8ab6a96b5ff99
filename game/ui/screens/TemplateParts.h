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
// A plain image of `color` on `go`.
engine::Image* Fill(engine::GameObject& go, engine::Color color);
engine::Text* TextChild(engine::GameObject& parent, const char* name);
// A button with its image.
engine::Button* ButtonChild(engine::GameObject& parent, const char* name);
// The same children placed at `position` from their parent's centre.
engine::Text* TextAt(engine::GameObject& parent, const char* name, engine::Vector2 position);
engine::Button* ButtonAt(engine::GameObject& parent, const char* name, engine::Vector2 position);
// A vertical list's scroll view on `viewport`, clamped and without inertia,
// whose content (a child "Content" of `contentSize`) hangs from the view's top.
engine::ScrollRect* VerticalScrollView(engine::GameObject& viewport, engine::Vector2 contentSize);
// An animator on `go` whose controller declares `parameters` and rests in one
// short idle state: the views set its triggers and flags, and the window and
// the tests read them; we ship no clips that would move anything.
engine::Animator* AnimatorOn(engine::GameObject& go, std::vector<engine::AnimatorParameter> parameters);

}  // namespace TemplateParts
