/*
 * Fills one account column: Init matches the rows to the data, cloning when there are too few and
 * hiding the surplus, and fills them through CloudItemVisual::Init. The button is subscribed once
 * in Awake and calls whatever callback the latest Init stored.
 */
#include "game/meta/menu/account/CloudSaveAccountDisplay.h"

void CloudItemVisual::Init(const std::string& sprite, const std::string& text) {
  // A row hidden by an earlier, shorter list comes back here.
  GetGameObject().SetActive(true);
  if (Img) {
    Img->sprite = sprite;
    Img->GetGameObject().SetActive(!sprite.empty());
  }
  if (Text) Text->SetText(text);
}

void CloudSaveAccountDisplay::Awake() {
  if (_button) _click = _button->onClick.Subscribe([this] { OnButtonClickedEvent(); });
}

void CloudSaveAccountDisplay::Init(std::function<void()> onButtonClicked, const std::vector<ItemData>& items) {
  _onButtonClicked = std::move(onButtonClicked);
  // Dead references go first: the front row is dereferenced for its parent, the others in the loop
  // below.
  std::erase_if(Visuals, [](const engine::Ref<CloudItemVisual>& v) { return !v; });
  engine::Transform* parent = Visuals.empty() ? &GetGameObject().GetTransform() : Visuals.front()->GetTransform().Parent();
  while (Visuals.size() < items.size() && _visualTemplate) {
    CloudItemVisual* clone = engine::Instantiate<CloudItemVisual>(_visualTemplate, parent);
    if (!clone) break;
    Visuals.push_back(clone);
  }
  for (size_t i = 0; i < Visuals.size(); ++i) {
    if (i < items.size()) Visuals[i]->Init(items[i].Sprite, items[i].Value);
    else Visuals[i]->GetGameObject().SetActive(false);
  }
}

void CloudSaveAccountDisplay::OnButtonClickedEvent() {
  if (_onButtonClicked) _onButtonClicked();
}
