#pragma once
// A cheat page: its header (title, icon, background) from its module, and
// the builder the module adds its controls with. Each builder operation makes
// its view from the settings' view bank (none, with an error naming the kind,
// when the bank has no template of that kind), on the page or in the open row.
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "game/debug/CheatSettings.h"
#include "game/debug/CheatViews.h"

class ModeManager;

namespace Cheats {

class ACheatModule;

class Window : public View {
 public:
  // Authored on the template.
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::LayoutGroup> _layout;

  ACheatModule* Module = nullptr;

  void Initialize(const CheatSettings& settings, ACheatModule& module, ModeManager* modeManager,
                  std::function<void()> closeCheat);
  void OnMenuActive(bool active);
  void CloseCheatWindow();
  void SetSpacing(float spacing);
  const std::vector<engine::Ref<View>>& Views() const { return _views; }

  CheatButton* AddButton(const std::string& label, std::function<void()> onClick);
  CheatToggle* AddToggle(const std::string& label, bool defaultValue, std::function<void(bool)> onValueChanged);
  CheatLabel* AddLabel(const std::string& label);
  CheatSlider* AddSlider(float min, float max, std::function<void(float)> onValueChanged, float defaultValue,
                         bool wholeNumbers);
  CheatDropdown* AddDropdown(const std::vector<engine::Dropdown::OptionData>& options,
                             std::function<void(int32_t)> onValueChanged, CheatDropdown::Setup setup,
                             int32_t defaultOption);
  CheatDropdown* AddDropdown(const std::vector<std::string>& options, std::function<void(int32_t)> onValueChanged,
                             int32_t defaultOption);
  CheatInputButton* AddInputButton(const std::string& label, const std::string& defaultInputText,
                                   std::function<void(const std::string&)> onSubmit);
  CheatInputField* AddInputfield(const std::string& defaultText);
  CheatImage* AddImage(const std::string& sprite);
  void BeginHorizontal();
  void EndHorizontal();
  template <class T>
  T* AddCustomView() {
    return InstantiateView<T>();
  }

 private:
  template <class T>
  T* InstantiateView() {
    engine::GameObject* made = Instantiate(typeid(T), typeid(T).name());
    return made ? made->GetComponent<T>() : nullptr;
  }
  engine::GameObject* Instantiate(std::type_index kind, const char* kindName);
  CheatDropdown* FillDropdown(CheatDropdown* view, const std::vector<engine::Dropdown::OptionData>& options,
                              std::function<void(int32_t)> onValueChanged, int32_t defaultOption);

  std::vector<engine::Ref<View>> _views;
  const CheatSettings* _settings = nullptr;
  bool _inHorizontalLayout = false;
  engine::Ref<engine::Transform> _horizontalLayoutRoot;
  std::function<void()> _closeCheat;
  // The controls' listeners, which live as long as the page.
  std::vector<engine::Subscription> _listeners;
};

}  // namespace Cheats
