/*
 * Fills a cell from an item's settings or from an item instance; both ways end in InitializeCore,
 * which sets the tap action, icon, background colour and name in turn. The parts are optional at
 * run time: a missing one is skipped.
 */
#include "game/items/views/ItemView.h"

#include "engine/text/Format.h"

void ItemView::Awake() {
  // Calls Select at the time of the tap, so a derived cell's override and a callback set later
  // both take effect.
  if (_button) _click = _button->onClick.Subscribe([this] { Select(); });
}

void ItemView::Select() {
  if (onSelect) onSelect(*this);
}

void ItemView::InitializeCore(const std::string& name, const RaritySO* rarity, const std::string& icon,
                              SelectCallback select) {
  // Replaces the previous action even when the new one is empty, so a refill without a callback
  // turns tapping off.
  onSelect = std::move(select);
  // Without a callback the cell lets taps through to what lies behind it.
  if (_button)
    if (engine::Graphic* image = _button->TargetGraphic()) image->raycastTarget = static_cast<bool>(onSelect);
  SetIcon(icon);
  if (rarity && _useRarityColorForBackground) SetBackground(rarity->Colors.MeteorColor);
  if (_name) SetName(std::vector<std::string>{rarity && _colorName ? RarityExtension::ColorString(*rarity, name) : name});
}

void ItemView::Initialize(const ItemSO& item, const RaritySO* rarity, const std::string& icon,
                          SelectCallback select) {
  _item = &item;
  // The name is fetched only when there is a text to show it.
  InitializeCore(_name ? item.Name() : std::string(), rarity, icon, std::move(select));
}

void ItemView::Initialize(const ItemSO& item, SelectCallback select) {
  Initialize(item, item.Rarity, item.Icon, std::move(select));
}

void ItemView::Initialize(const Items::Item& item, SelectCallback select) {
  _item = item.Settings();
  InitializeCore(_name ? item.Name() : std::string(), item.Rarity(), item.Icon(), std::move(select));
}

void ItemView::SetIcon(const std::string& sprite) {
  if (_icon) _icon->sprite = sprite;
}

void ItemView::SetBackground(const std::string& sprite) {
  if (_background) _background->sprite = sprite;
}

void ItemView::SetBackground(engine::Color color) {
  if (_background) _background->color = color;
}

void ItemView::SetName(const std::vector<std::string>& values) {
  if (!_name) return;
  // The values fill the format by position: with "{0}" only the first one appears.
  std::vector<engine::Value> args(values.begin(), values.end());
  _name->SetText(engine::Strings::Format(_nameFormating, args));
}
