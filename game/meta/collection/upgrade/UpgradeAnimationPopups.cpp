/*
 * Plays the upgrade animations in which gear cards or currency icons fly into the upgraded gear's
 * card. Launch starts a flyer on a ring around its parent, and each hit pushes and punches the
 * card, while LateUpdate springs it back home through the shared position and currentSpeed. Each
 * popup's Run coroutine spaces out the launches, waits until the last flyer has landed, then lets
 * ChargeUp grow the card and close the popup. The level-up popup can also raise the shown level
 * with each hit.
 */
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/meta/collection/views/CollectionViews.h"

namespace Items {

void UpgradeAnimationPopup::Awake() {
  SkippableAnimationPopup::Awake();
  // Starts the spring from where the card stands; LateUpdate writes position back to the card
  // before it moves it.
  if (engine::Transform* root = _gearView ? _gearView->Root() : nullptr) position = root->Position();
}

void UpgradeAnimationPopup::LateUpdate() {
  engine::Transform* root = _gearView ? _gearView->Root() : nullptr;
  if (!root) return;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  root->SetPosition(position);
  position += currentSpeed * dt;
  // The popup's own transform is the rest point. The pull grows with the distance from it, and
  // only x and y are driven, so the card keeps its depth.
  const engine::Vector3 home = GetTransform().Position();
  currentSpeed.x += (home.x - position.x) * _accelerationMultiplier * dt;
  currentSpeed.y += (home.y - position.y) * _accelerationMultiplier * dt;
  // The share of speed lost this frame: a dampening of 5 at 0.02 s takes a tenth. The cap at 1
  // means a long frame stops the card at most; a share above 1 would reverse its speed.
  const float damp = std::clamp(_dampening * dt, 0.0f, 1.0f);
  currentSpeed = {currentSpeed.x + (0 - currentSpeed.x) * damp, currentSpeed.y + (0 - currentSpeed.y) * damp, 0};
}

void UpgradeAnimationPopup::AddImpulse(engine::Vector2 impulse) {
  currentSpeed.x += impulse.x;
  currentSpeed.y += impulse.y;
}

// The flyer moves to `towards`, while `aim` only sets the direction of the push on impact. The two
// differ for currencies, which fly to the card but push along the line to their root.
void UpgradeAnimationPopup::Launch(engine::GameObject& flyer, engine::Transform& parent, engine::Vector3 towards,
                                   engine::Vector3 aim, std::function<void()> onArrival) {
  const float angle = engine::Random::Range(0.0f, 360.0f) * 3.14159265f / 180.0f;
  // The ring has a radius of 1500 in the parent's local units, so it scales with the parent;
  // TransformPoint turns it into a world position.
  const engine::Vector3 start = parent.TransformPoint({std::cos(angle) * 1500, std::sin(angle) * 1500, 0});
  engine::Transform& t = flyer.GetTransform();
  t.SetPosition(start);
  t.SetLocalEulerAngles(engine::Vector3::zero());
  const float scale = engine::Random::Range(0.65f, 0.9f);
  t.SetLocalScale({scale, scale, scale});
  engine::Vector3 d = aim - start;
  const float length = d.Magnitude();
  // A start right on the aim has no direction, so the push becomes zero instead of a division by
  // zero.
  d = length < 0.00001f ? engine::Vector3::zero() : d / length;
  ++_flying;
  engine::Ref<UpgradeAnimationPopup> self(this);
  engine::Ref<engine::GameObject> handle(&flyer);
  engine::DOMove(t, towards, 1).SetEase(engine::Ease::InCubic).OnComplete([self, handle, d, onArrival] {
    if (handle) engine::Object::Destroy(handle.Get());
    // The flyer is destroyed even if the popup is gone, but nothing else may run then: onArrival
    // holds a bare pointer to the popup and relies on this check.
    if (!self) return;
    --self->_flying;
    self->AddImpulse(engine::Vector2{d.x, d.y} * self->_impulsePerGearImpact);
    if (engine::Transform* root = self->_gearView ? self->_gearView->Root() : nullptr) {
      // A punch still running is finished first, so the next one starts from the card's resting
      // scale and quick hits don't leave it swollen.
      engine::Tweens::Complete(root);
      engine::DOPunchScale(*root, {0.25f, 0.25f, 0.25f}, 0.6f, 10, 1);
    }
    self->onCardHit.Invoke();
    if (onArrival) onArrival();
  });
}

engine::Task<> UpgradeAnimationPopup::ChargeUp() {
  if (_gearView) _gearView->FadeVFXColors(_scaleUpDuration);
  engine::Transform* root = _gearView ? _gearView->Root() : nullptr;
  if (root) {
    engine::Tween grow = engine::DOScale(*root, _scaleUpSize, _scaleUpDuration);
    // Waiting for the tween to be inactive also ends if it is killed, so the popup still reaches
    // Close.
    co_await engine::WaitUntil([grow] { return !grow.IsActive(); });
  }
  Close();
}

void GearLevelupAnimationPopup::Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before,
                                           double expFed, const std::vector<std::shared_ptr<Gear>>& fedGears) {
  const GearCurves& curves = CollectionViews::Curves();
  _gear = gear;
  _beforeUpgrade = before;
  if (!gear) return;
  _maxLevel = curves.GetMaxLevel(*gear->Data, gear->Rarity());
  _expToLevelup = curves.GetExpToLevelUp(_beforeUpgrade, gear->Rarity());
  if (_gearView) _gearView->Initialize(gear, _beforeUpgrade);
  std::vector<std::shared_ptr<Gear>> flying = fedGears;
  for (size_t i = flying.size(); i > 1; --i)
    std::swap(flying[i - 1], flying[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(i)))]);
  // The cut follows the shuffle, so the gears that fly are a random pick of those fed.
  if (flying.size() > kMaxFlyingGears) flying.resize(kMaxFlyingGears);
  // Nothing flies without fed gears, and then nothing is shared out.
  _expGainedPerSacrifice = flying.empty() ? 0 : static_cast<float>(expFed / static_cast<double>(flying.size()));
  StartCoroutine(Run(std::move(flying)));
}

engine::Task<> GearLevelupAnimationPopup::Run(std::vector<std::shared_ptr<Gear>> flying) {
  co_await engine::NextFrame();
  const engine::Vector3 card = _gearView ? _gearView->GetTransform().Position() : GetTransform().Position();
  for (size_t k = 0; k < flying.size(); ++k) {
    const float progress = static_cast<float>(k) / static_cast<float>(flying.size());
    auto* view = _gearsRoot ? engine::Instantiate<GearView>(_gearPrefab, _gearsRoot.Get()) : nullptr;
    if (view) {
      view->Initialize(flying[k]);
      if (view->_button) view->_button->SetEnabled(false);
      Launch(view->GetGameObject(), *_gearsRoot, card, card, [this] { OnArrival(); });
      ++_launched;
    }
    co_await engine::WaitForSeconds(DelayAt(progress));
  }
  LaunchesDone();
  // Checked only after the last launch, since the count can drop to 0 in between when a delay
  // outlasts the one-second flight.
  co_await engine::WaitUntil([this] { return Flying() == 0; });
  co_await engine::WaitForSeconds(0.25f);
  co_await ChargeUp();
}

void GearLevelupAnimationPopup::OnArrival() {
  if (!_augmentLevelLive || !_gear) return;
  const GearCurves& curves = CollectionViews::Curves();
  _beforeUpgrade.Exp += _expGainedPerSacrifice;
  // One hit can pass several levels. With 80 held, 200 gained and costs of 100 then 150, 280
  // becomes 180, then 30, two levels up. The cost depends on the level, so it is fetched again
  // after each step; at the maximum level the rest stays as experience.
  while (_beforeUpgrade.Exp >= _expToLevelup && _beforeUpgrade.Level < _maxLevel) {
    _beforeUpgrade.Level = static_cast<int16_t>(_beforeUpgrade.Level + 1);
    _beforeUpgrade.Exp -= _expToLevelup;
    _expToLevelup = curves.GetExpToLevelUp(_beforeUpgrade, _gear->Rarity());
  }
  if (_gearView) _gearView->Initialize(_gear, _beforeUpgrade);
}

void CurrencyAnimationPopup::Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before) {
  if (_gearView && gear) _gearView->Initialize(gear, before);
  StartCoroutine(Run());
}

engine::Task<> CurrencyAnimationPopup::Run() {
  co_await engine::NextFrame();
  float delay = DelayAt(0);
  const engine::Vector3 card = _gearView ? _gearView->GetTransform().Position() : GetTransform().Position();
  for (_spawned = 0; _spawned < _amountToSpawn && _currenciesRoot && !_currenciesPrefab.empty(); ++_spawned) {
    const float progress = static_cast<float>(_spawned) / static_cast<float>(_amountToSpawn);
    const auto& prefab = _currenciesPrefab[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int32_t>(_currenciesPrefab.size())))];
    if (engine::GameObject* icon = engine::Instantiate(prefab, _currenciesRoot.Get()))
      Launch(*icon, *_currenciesRoot, card, _currenciesRoot->Position(), [this] { ++_arrived; });
    else
      ++_arrived;
    co_await engine::WaitForSeconds(delay);
    // The new delay applies from the next launch, one step behind: with four icons the waits use
    // progress 0, 0, 0.25 and 0.5.
    delay = DelayAt(progress);
  }
  LaunchesDone();
  co_await engine::WaitUntil([this] { return _spawned == _arrived; });
  co_await engine::WaitForSeconds(0.25f);
  co_await ChargeUp();
}

}  // namespace Items
