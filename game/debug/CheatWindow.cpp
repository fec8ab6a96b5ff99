/*
 * Builds one cheat page from templates. Initialize fills the header from the module and then hands
 * the page to it, and the module adds its controls through the Add operations. These all go
 * through one Instantiate, which looks the template up by type and places the copy on the page or
 * in the open row, a state that BeginHorizontal and EndHorizontal switch. Listeners are collected
 * in _listeners, and a missing template yields a null view that callers must expect.
 */
#include "game/debug/CheatWindow.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/debug/ACheatModule.h"

namespace Cheats {
namespace {
// The demangler allocates its result with malloc, hence the std::free deleter. A name it cannot
// demangle comes back as it was given.
std::string Readable(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
}  // namespace

void Window::Initialize(const CheatSettings& settings, ACheatModule& module, ModeManager* modeManager,
                        std::function<void()> closeCheat) {
  _closeCheat = std::move(closeCheat);
  // Settings and module are kept as plain pointers, so both must outlive the page. They are stored
  // before module.Initialize, because the module adds controls there and Instantiate finds no
  // template while _settings is null.
  _settings = &settings;
  if (_title) _title->SetText(module.Title());
  if (_icon) {
    _icon->sprite = module.Icon();
    // A module without an icon hides the icon object rather than showing an empty image.
    _icon->GetGameObject().SetActive(!_icon->sprite.empty());
  }
  if (_background) _background->color = module.BackgroundColor();
  Module = &module;
  module.Initialize(*this, modeManager);
}

// Does nothing until Initialize has set the module, so a page may be told of the menu's state
// early.
void Window::OnMenuActive(bool active) {
  if (!Module) return;
  if (active) Module->OnMenuActivated();
  else Module->OnMenuDeactivated();
}

void Window::CloseCheatWindow() {
  if (_closeCheat) _closeCheat();
}

void Window::SetSpacing(float spacing) {
  // Spacing exists as a single number on row and column groups; with another layout kind the cast
  // gives null and the call has no effect.
  if (auto* vertical = dynamic_cast<engine::HorizontalOrVerticalLayoutGroup*>(_layout.Get())) vertical->spacing = spacing;
}

engine::GameObject* Window::Instantiate(std::type_index kind, const char* kindName) {
  const engine::Prefab* prefab = nullptr;
  // The lookup is by exact type, with no fallback to a base class: CheatDropdownImage needs its
  // own entry even when CheatDropdown has one.
  if (_settings)
    if (auto found = _settings->CheatViewBank.find(kind); found != _settings->CheatViewBank.end()) prefab = found->second;
  if (!prefab) {
    engine::Log::Error("Cheat menu: no template for the view kind " + Readable(kindName) + "; the view is left out.");
    return nullptr;
  }
  // The row's root is checked as well as the flag, so a row destroyed while open sends later
  // controls to the page.
  engine::Transform* parent = _inHorizontalLayout && _horizontalLayoutRoot ? _horizontalLayoutRoot.Get() : &GetTransform();
  engine::GameObject* made = engine::Instantiate(*prefab, parent);
  if (!made) return nullptr;
  // A custom template without a View component is still created and returned, but does not appear
  // in Views().
  if (auto* view = made->GetComponent<View>()) _views.emplace_back(view);
  return made;
}

CheatButton* Window::AddButton(const std::string& label, std::function<void()> onClick) {
  auto* view = InstantiateView<CheatButton>();
  if (!view) return nullptr;
  if (view->Button) _listeners.push_back(view->Button->onClick.Subscribe(std::move(onClick)));
  if (view->Text) view->Text->SetText(label);
  return view;
}

CheatToggle* Window::AddToggle(const std::string& label, bool defaultValue, std::function<void(bool)> onValueChanged) {
  auto* view = InstantiateView<CheatToggle>();
  if (!view) return nullptr;
  if (view->Toggle) {
    view->Toggle->SetIsOn(defaultValue);  // before the listener: the default raises nothing
    _listeners.push_back(view->Toggle->onValueChanged.Subscribe(std::move(onValueChanged)));
  }
  if (view->Text) view->Text->SetText(label);
  return view;
}

CheatLabel* Window::AddLabel(const std::string& label) {
  auto* view = InstantiateView<CheatLabel>();
  if (view && view->Text) view->Text->SetText(label);
  return view;
}

CheatSlider* Window::AddSlider(float min, float max, std::function<void(float)> onValueChanged, float defaultValue,
                               bool wholeNumbers) {
  auto* view = InstantiateView<CheatSlider>();
  if (!view) return nullptr;
  if (view->Slider) {
    view->Slider->SetMinValue(min);
    view->Slider->SetMaxValue(max);
    view->Slider->SetWholeNumbers(wholeNumbers);
    _listeners.push_back(view->Slider->onValueChanged.Subscribe(std::move(onValueChanged)));
    view->Slider->SetValue(defaultValue);  // after the listener: it sees a change of value
  }
  // Written directly too, since a default equal to the slider's present value raises no change,
  // and a template may have no slider.
  view->ShowValue(defaultValue);
  return view;
}

CheatDropdown* Window::FillDropdown(CheatDropdown* view, const std::vector<engine::Dropdown::OptionData>& options,
                                    std::function<void(int32_t)> onValueChanged, int32_t defaultOption) {
  if (!view || !view->Dropdown) return view;
  view->Dropdown->ClearOptions();
  view->Dropdown->AddOptions(options);
  // Options come first so that the index has entries to refer to, and the listener last so that
  // choosing the default does not call the module.
  view->Dropdown->SetValue(defaultOption);
  _listeners.push_back(view->Dropdown->onValueChanged.Subscribe(std::move(onValueChanged)));
  return view;
}

CheatDropdown* Window::AddDropdown(const std::vector<engine::Dropdown::OptionData>& options,
                                   std::function<void(int32_t)> onValueChanged, CheatDropdown::Setup setup,
                                   int32_t defaultOption) {
  // Text, and any value outside the enum, ends at the plain dropdown.
  CheatDropdown* view = setup == CheatDropdown::Setup::Image          ? InstantiateView<CheatDropdownImage>()
                        : setup == CheatDropdown::Setup::TextAndImage ? InstantiateView<CheatDropdownWithImage>()
                                                                      : InstantiateView<CheatDropdown>();
  return FillDropdown(view, options, std::move(onValueChanged), defaultOption);
}

CheatDropdown* Window::AddDropdown(const std::vector<std::string>& options, std::function<void(int32_t)> onValueChanged,
                                   int32_t defaultOption) {
  std::vector<engine::Dropdown::OptionData> texts;
  for (const std::string& text : options) texts.push_back({text, {}, engine::Color::white()});
  return FillDropdown(InstantiateView<CheatDropdown>(), texts, std::move(onValueChanged), defaultOption);
}

CheatInputButton* Window::AddInputButton(const std::string& label, const std::string& defaultInputText,
                                         std::function<void(const std::string&)> onSubmit) {
  auto* view = InstantiateView<CheatInputButton>();
  if (!view) return nullptr;
  // Listens to onSubmit, not to the button: the view's own Awake turns the click into onSubmit
  // with the field's text.
  _listeners.push_back(view->onSubmit.Subscribe(std::move(onSubmit)));
  if (view->Text) view->Text->SetText(label);
  if (view->InputField) view->InputField->SetText(defaultInputText);
  return view;
}

CheatInputField* Window::AddInputfield(const std::string& defaultText) {
  auto* view = InstantiateView<CheatInputField>();
  if (view && view->InputField) view->InputField->SetText(defaultText);
  return view;
}

CheatImage* Window::AddImage(const std::string& sprite) {
  auto* view = InstantiateView<CheatImage>();
  if (view && view->Image) view->Image->sprite = sprite;
  return view;
}

void Window::BeginHorizontal() {
  // With a row already open, the new row is made inside it, yet one EndHorizontal leads straight
  // back to the page. When the template is missing, the state is left alone and the next controls
  // go where they went before.
  auto* row = InstantiateView<CheatHorizontaleLayout>();
  if (!row) return;
  _horizontalLayoutRoot = row->LayoutGroup ? &row->LayoutGroup->GetTransform() : &row->GetTransform();
  _inHorizontalLayout = true;
}

void Window::EndHorizontal() {
  _horizontalLayoutRoot = nullptr;
  _inHorizontalLayout = false;
}

}  // namespace Cheats
