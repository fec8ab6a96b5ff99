#pragma once
// The stat panels' explanations: one popup per panel, each opened by the
// panel's info button with a backdrop that closes it when tapped.
#include "game/ui/screens/APopupOpener.h"
#include "game/ui/screens/Popup.h"

class SkillTreeStatsTooltipPopup final : public Popup {};
class SkillTreeStatsTooltipPopupAlt final : public Popup {};

template <class T>
class SkillStatsTooltipOpener : public APopupOpener<T> {
 protected:
  PopupBuilder<T> CreatePopupBuilder() override {
    PopupBuilder<T> builder = APopupOpener<T>::CreatePopupBuilder();
    builder.SetBackdrop(BackdropUsage::TriggerEvent);
    return builder;
  }
};

class SkillStatsPopupOpener final : public SkillStatsTooltipOpener<SkillTreeStatsTooltipPopup> {};
class SkillStatsAltPopupOpener final : public SkillStatsTooltipOpener<SkillTreeStatsTooltipPopupAlt> {};
