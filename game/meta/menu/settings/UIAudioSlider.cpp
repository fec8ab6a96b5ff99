#include "game/meta/menu/settings/UIAudioSlider.h"

#include "game/battle/flow/WorldSettingsManager.h"

void UIAudioSlider::Awake() {
  if (!_slider) return;
  _changed = _slider->onValueChanged.Subscribe([this](float value) { OnValueChanged(value); });
  _slider->SetValueWithoutNotify(_isSFXSlider ? WorldSettingsManager::SFXLevel : WorldSettingsManager::MusicLevel);
}

void UIAudioSlider::OnValueChanged(float value) {
  WorldSettingsManager* world = WorldSettingsManager::Instance();
  if (!world) return;
  if (_isSFXSlider) world->SetSFXVolumeLevel(value);
  else world->SetMusicVolumeLevel(value);
}
