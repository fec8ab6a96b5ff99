#pragma once
// A live UI for popup tests: a canvas with a UI manager, a popup system whose
// root holds the shared backdrop (covering the screen), and popup templates
// of a few test types. Each popup covers the centre 200 x 200 of the screen.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/screens/PopupSystem.h"

namespace testing_support {

// Records its hooks in the fixture's trace.
class TracedPopup : public Popup {
 public:
  std::vector<std::string>* trace = nullptr;
  int resets = 0;
  void OnOpen() override { Note("open"); }
  void OnClose() override { Note("close"); }
  void ResetState() override { ++resets; }

 protected:
  void Note(const std::string& what) {
    if (trace) trace->push_back(engine::UnqualifiedTypeName(typeid(*this)) + " " + what);
  }
};

class PopupA : public TracedPopup {};
class PopupB : public TracedPopup {};
class PopupC : public TracedPopup {};
class MissingPopup : public TracedPopup {};  // never given a template

class StickyPopup : public PopupA {
 public:
  int backdropClicks = 0;
  void OnBackdropClick() override { ++backdropClicks; }
};

class PopupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::GameObject* managerObject = Box("UIManager", &Root(), {}, {1000, 2000});
    manager = managerObject->AddComponent<UIManager>();
    system = managerObject->AddComponent<PopupSystem>();
    manager->_popupSystem = system;
    engine::GameObject* root = Box("Popups", &managerObject->GetTransform(), {}, {1000, 2000});
    system->_root = &RectOf(root);
    engine::GameObject* backdrop = ImageAt("Backdrop", &root->GetTransform(), {}, {1000, 2000});
    system->_backdrop = backdrop->AddComponent<engine::Button>();
    system->ResetBackdrop();
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups = {Template<PopupA>("PopupA"), Template<PopupB>("PopupB"), Template<PopupC>("PopupC"),
                          Template<StickyPopup>("StickyPopup")};
    system->_popupDictionnary = dictionary;
    Frame();
  }

  template <class P>
  PopupTemplate Template(const std::string& name) {
    engine::Prefab prefab{name,
                          [this](engine::GameObject& go) {
                            auto& rect = static_cast<engine::RectTransform&>(go.GetTransform());
                            rect.SetSizeDelta({200, 200});
                            go.AddComponent<engine::Image>();
                            go.AddComponent<P>()->trace = &trace;
                          },
                          [] { return std::make_unique<engine::RectTransform>(); }};
    return PopupTemplate::Of<P>(prefab);
  }

  // The names of the popup root's children, in draw order.
  std::vector<std::string> Children() const {
    std::vector<std::string> names;
    for (engine::Transform* c : system->_root->Children())
      if (!c->IsDestroyed()) names.push_back(c->GetName());
    return names;
  }
  std::vector<std::string> Active() const {
    std::vector<std::string> names;
    for (const auto& p : system->ActivePopups()) names.push_back(p ? p->GetName() : "(destroyed)");
    return names;
  }
  // What a tap on the screen's corner (outside every popup) hits.
  engine::GameObject* HitOutsidePopups() { return engine::EventSystem::Raycast(Screen(-400, -900)); }
  engine::GameObject* Backdrop() const { return &system->_backdrop->GetGameObject(); }

  UIManager* manager = nullptr;
  PopupSystem* system = nullptr;
  std::vector<std::string> trace;
};

}  // namespace testing_support
