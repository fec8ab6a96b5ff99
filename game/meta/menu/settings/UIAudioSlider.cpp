/*
 * Binds a slider to one of the two stored volume levels, chosen by _isSFXSlider.
 */
#include "game/meta/menu/settings/UIAudioSlider.h"

#include "game/core/settings/IWorldSettings.h"

void UIAudioSlider::Awake() {
  if (!_slider) return;
  _changed = _slider->onValueChanged.Subscribe([this](float value) { OnValueChanged(value); });
  // Set silently: OnValueChanged is already subscribed and would write the level back.
  _slider->SetValueWithoutNotify(_isSFXSlider ? IWorldSettings::SFXLevel : IWorldSettings::MusicLevel);
}

void UIAudioSlider::OnValueChanged(float value) {
  IWorldSettings* world = IWorldSettings::Find();
  if (!world) return;
  if (_isSFXSlider) world->SetSFXVolumeLevel(value);
  else world->SetMusicVolumeLevel(value);
}
