#pragma once
// The tutorials' overlay over the whole UI: the touch blocker, the darkening
// image, the three fingers and the speech dialog, with the interceptor that
// lets the guided tap through. Built once under the UI root, which outlives
// the main scene; each main scene's tutorial engine draws on it.
namespace engine {
class GameObject;
}
class TutorialSystem;

namespace TutorialOverlayTemplate {

// Builds the overlay as the last child of `uiRoot` (over the screens and the
// popups), once; the entry flow's control locks toggle its blocker.
void Build(engine::GameObject& uiRoot);
// The main scene's tutorial engine, drawing on the overlay built above.
TutorialSystem* CreateSystem();

}  // namespace TutorialOverlayTemplate
