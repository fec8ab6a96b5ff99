#pragma once
// The options of a tutorial dialog step: data of the tutorial scripts, applied
// by `Dialog::Set` in list order (a later option of one kind overrides an
// earlier one).
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

#include "game/ui/tutorial/DialogSide.h"

// Marker base of every dialog option.
class IDialogOption {
 public:
  virtual ~IDialogOption() = default;
};

// Where the box stands: left, centre (the default) or right.
class SideOption : public IDialogOption {
 public:
  SideOption() = default;
  explicit SideOption(DialogSide side) : Side(side) {}
  DialogSide Side = DialogSide::Center;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Side", &SideOption::Side)}; }
};

// The portrait's height as a fraction of the box height (0.5 by default).
class HeightPosition : public IDialogOption {
 public:
  HeightPosition() = default;
  explicit HeightPosition(float heightPercentage) : HeightPercentage(heightPercentage) {}
  float HeightPercentage = 0.5f;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("HeightPercentage", &HeightPosition::HeightPercentage)};
  }
};

// Shows the dialog's button, labelled with the translation of a key, after
// `AppearanceDelay` seconds of real time. Clicks are reported through the
// dialog's own OnClick event; `OnClick` here is carried for the scripts.
class ButtonOption : public IDialogOption {
 public:
  ButtonOption() = default;
  ButtonOption(std::string buttonLocKey, std::function<void()> onClick, float appearanceDelay = 0)
      : ButtonLocKey(std::move(buttonLocKey)), OnClick(std::move(onClick)), AppearanceDelay(appearanceDelay) {}
  std::string ButtonLocKey;
  std::function<void()> OnClick;
  float AppearanceDelay = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ButtonLocKey", &ButtonOption::ButtonLocKey),
                      Field("AppearanceDelay", &ButtonOption::AppearanceDelay)};
  }
};

// Shows or hides the dark background (the centre side always hides it).
class BackgroundOption : public IDialogOption {
 public:
  BackgroundOption() = default;
  explicit BackgroundOption(bool isVisible) : IsVisible(isVisible) {}
  bool IsVisible = false;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("IsVisible", &BackgroundOption::IsVisible)}; }
};

namespace DialogOptions {
// A copy of an authored option, for a dialog that keeps what it is given.
std::shared_ptr<IDialogOption> Copy(const IDialogOption& option);
// Registers the option kinds as designer data; idempotent.
void RegisterTypes();

inline std::shared_ptr<IDialogOption> Side(DialogSide side) { return std::make_shared<SideOption>(side); }
inline std::shared_ptr<IDialogOption> Height(float h) { return std::make_shared<HeightPosition>(h); }
inline std::shared_ptr<IDialogOption> Button(std::string key, std::function<void()> action) {
  return std::make_shared<ButtonOption>(std::move(key), std::move(action), 0.0f);
}
inline std::shared_ptr<IDialogOption> Background(bool visible) {
  return std::make_shared<BackgroundOption>(visible);
}
}  // namespace DialogOptions
