/*
 * Scrolls the shop's content to a section or target and keeps the live-offer buttons in it up to
 * date. Requests by item or by name end in the MoveToSection that takes a name, which waits a
 * frame, finds or makes the section and hands a transform to MoveToPosition. That method keeps its
 * motion in currentMotion, so that the next move or the screen's end can kill it, and changes the
 * scroll rect's movement type for the duration. Two small helpers hide green-coin objects for a
 * test group and toggle a badge with a currency balance.
 */
#include "game/shop/purchase/IAPCanvasController.h"

#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/IShopAnalytics.h"

IAPCanvasController* IAPCanvasController::Instance() { return SceneSingleton<IAPCanvasController>::Instance(); }

void IAPCanvasController::Awake() {
  if (!SceneSingleton<IAPCanvasController>::Claim(this)) return;
  // Read here, before a motion sets Clamped: a move that replaces a running one would otherwise
  // take Clamped for the type to restore.
  if (scrollRect) startingType = scrollRect->movementType;
  _sectionRequested =
      MenuGetMoreNavigation::Instance().ShopSectionRequested.Subscribe([this](ItemNames item) { MoveToSection(item); });
}

void IAPCanvasController::Start() {
  _eventButtons.Follow(contentTransform.Get());
  if (_abTestSkillTree_ShopController) _abTestSkillTree_ShopController->Setup();
}

// The live-ops manager may come after the shop, or be replaced.
void IAPCanvasController::Update() { _eventButtons.Follow(contentTransform.Get()); }

void IAPCanvasController::OnDestroy() {
  _eventButtons.Stop();
  SceneSingleton<IAPCanvasController>::Release(this);
  _sectionRequested.Reset();
  currentMotion.Kill();
}

void IAPCanvasController::OnOpen() {
  if (auto* analytics = ContextLookup::Find<IShopAnalytics>()) analytics->OnIAPShopOpened();
}

void IAPCanvasController::MoveToSection(ItemNames item) {
  switch (item) {
    case ItemNames::BlueCoins:
    case ItemNames::GreenCoins: MoveToSection(std::string(kCoinsSection)); break;
    case ItemNames::Diamonds: MoveToSection(std::string(kGemsSection)); break;
    default: break;
  }
}

void IAPCanvasController::OnPurchaseClickedButCannotAfford(ItemNames currency) {
  if (currency == ItemNames::Diamonds) MoveToGemsSection();
}

// Returns null when the content or the prefab is missing, or when the made object has no
// ShopSectionUI; MoveToSection then leaves the content where it is.
ShopSectionUI* IAPCanvasController::FindSection(const std::string& sectionName) {
  for (const engine::Ref<ShopSectionUI>& section : _sections)
    if (section && section->SectionName == sectionName) return section.Get();
  if (!contentTransform || !shopSectionUIPrefab) return nullptr;
  // Not kept in `_sections`: the next look-up of the name makes another.
  engine::GameObject* made = engine::Instantiate(shopSectionUIPrefab, contentTransform.Get());
  made->GetTransform().SetSiblingIndex(0);
  auto* section = made->GetComponent<ShopSectionUI>();
  if (section) section->SectionName = sectionName;
  return section;
}

void IAPCanvasController::MoveToSection(const std::string& sectionName) {
  // The coroutine takes its values as parameters, which live in its frame; captures would die with
  // the temporary lambda before the wait is over. The Ref tells afterwards whether the screen
  // still exists.
  _pendingMove = [](engine::Ref<IAPCanvasController> self, std::string name) -> engine::Task<> {
    co_await engine::NextFrame();
    if (!self) co_return;
    ShopSectionUI* section = self->FindSection(name);
    if (section && !section->ProductContainers.empty() && section->ProductContainers.front())
      self->MoveToPosition(*section->ProductContainers.front());
    else if (section)
      self->MoveToPosition(section->GetTransform());
  }(this, sectionName);
}

engine::Sequence IAPCanvasController::MoveToPosition(engine::Transform& target) {
  currentMotion.Kill();
  if (!contentTransform) return {};
  // With the screen at y 5, the target at 2 and the content at 10, the offset is 3: the content
  // goes to 13 and carries the target up to 5.
  float offset = GetTransform().Position().y - target.Position().y;
  engine::Vector3 final = contentTransform->Position() + engine::Vector3{0, 1, 0} * offset;
  if (scrollRect) scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::Ref<engine::Transform> content = contentTransform;
  engine::Ref<engine::ScrollRect> scroll = scrollRect;
  engine::Vector3 start = contentTransform->Position();
  engine::Sequence motion = engine::Tweens::NewSequence();
  engine::Tween move = engine::DOMove(*contentTransform, {start.x, final.y, start.z}, motionTime);
  move.SetEase(engine::Ease::InOutQuart);
  motion.Append(move);
  motion.AppendCallback([content, final] {
    if (content) content->SetPosition(final);
  });
  // Two frames' worth of time, about 0.033 s at 60 frames per second, pass before the movement
  // type is put back.
  motion.AppendInterval(2 * engine::Time::unscaledDeltaTime());
  motion.OnComplete([scroll, type = startingType] {
    if (scroll) scroll->movementType = type;
  });
  currentMotion = motion;
  return motion;
}

// A missing service or config record counts as not limited, and the objects then stay as they are.
void ABTestSkillTree_ShopController::Setup() {
  auto* configs = ContextLookup::Find<RemoteConfigService>();
  bool limited = false;
  try {
    limited = configs && configs->GetRemoteConfiguration<ABTestingSkillTreeImprovement>().EnableLimitedRewards;
  } catch (const engine::KeyNotFound&) {
  }
  if (!limited) return;
  if (_greenCoinSection) _greenCoinSection->SetActive(false);
  if (_greenCoinFreebies) _greenCoinFreebies->SetActive(false);
}

void ShopPriceButtonWarningCurrencyCoupler::Awake() {
  if (Items::CurrencyService* currencies = CurrencyServiceExtensions::Find())
    _changed = currencies->GetOnAmountChanged(_currency).Subscribe([this](double) { Refresh(); });
}

// A balance of 1 shows the badge; 0 or a missing currency service hides it. The badge switches off
// its own object, so the subscription made in Awake is what brings it back.
void ShopPriceButtonWarningCurrencyCoupler::Refresh() {
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  GetGameObject().SetActive(currencies && currencies->GetAmount(_currency) > 0);
}
