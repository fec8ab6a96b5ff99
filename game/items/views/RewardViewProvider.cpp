/*
 * Chooses a template for an item, takes a view from that template's pool or instantiates one, and
 * dresses it with item, icon, rarity frame and amount. The `GetView` overloads reduce their inputs
 * to an item and a rarity and end in `GetRewardView`, which records the view's instance id with
 * its template path. `Release` uses that record to find the pool again and to ignore views that
 * are not handed out. Frames are pooled apart from views, so a view gets its frame when handed out
 * and loses it on release.
 */
#include "game/items/views/RewardViewProvider.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/items/ItemAssets.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSources.h"

RewardViewDatabaseSO RewardViewDatabaseSO::LoadAsset(const std::string& path) {
  return ItemAssets::Read<RewardViewDatabaseSO>(path);
}

RewardViewProvider::RewardViewProvider(RewardViewDatabaseSO settings, const ItemService* catalogue)
    : _settings(std::move(settings)), _catalogue(catalogue) {
  engine::GameObject* holder = engine::GameObject::Create(kHolderName);
  engine::Object::DontDestroyOnLoad(holder);
  // Objects parked under an inactive parent are inactive too, without a change to their own active
  // flags.
  holder->SetActive(false);
  _poolHolder = holder;
}

engine::GameObject* RewardViewProvider::Take(Pool& pool, engine::Transform* parent) {
  while (!pool.idle.empty()) {
    engine::Ref<engine::GameObject> object = pool.idle.back();
    pool.idle.pop_back();
    if (!object) continue;  // destroyed while idle
    object->GetTransform().SetParent(parent, false);
    return object.Get();
  }
  const engine::Prefab* prefab = engine::Templates::Find(pool.templatePath);
  if (!prefab) {
    engine::Log::Error("No reward view template at " + pool.templatePath);
    return nullptr;
  }
  ++_instantiated;
  return engine::Instantiate(*prefab, parent);
}

void RewardViewProvider::Return(Pool& pool, engine::GameObject& object) {
  auto parked = std::find_if(pool.idle.begin(), pool.idle.end(),
                             [&](const engine::Ref<engine::GameObject>& idle) { return idle.Get() == &object; });
  if (parked != pool.idle.end()) return;  // returned twice: already idle
  // At the limit, or once `Dispose` has removed the holder, the object is destroyed instead of
  // parked.
  if (pool.idle.size() >= kMaxIdle || !_poolHolder) {
    engine::Object::Destroy(&object);
    return;
  }
  object.GetTransform().SetParent(&_poolHolder->GetTransform(), false);
  pool.idle.emplace_back(&object);
}

RewardView* RewardViewProvider::GetRewardView(const ItemSO& item, const RaritySO* rarity, engine::Transform* parent) {
  // A template for the single item id wins over the one for its kind.
  auto override = _settings._viewsOverride.find(item.Id);
  auto byKind = _settings._views.find(item.Type());
  const std::string* path = override != _settings._viewsOverride.end() ? &override->second
                            : byKind != _settings._views.end()       ? &byKind->second
                                                                      : nullptr;
  if (!path) {
    engine::Log::Error("No reward view for " + std::string(engine::json::EnumToString(item.Id)));
    return nullptr;
  }
  Pool& pool = _viewPools.try_emplace(*path, Pool{*path, {}}).first->second;
  engine::GameObject* object = Take(pool, parent);
  RewardView* view = object ? object->GetComponent<RewardView>() : nullptr;
  if (!view) return nullptr;
  _instanceToPrefab[object->GetInstanceID()] = *path;
  view->SetItem(item).SetIcon(item.OfferIcon());
  // A reward without rarity gets no frame.
  engine::GameObject* frame = nullptr;
  if (rarity && !rarity->RewardBG.empty())
    frame = Take(_rarityBGPools.try_emplace(rarity, Pool{rarity->RewardBG, {}}).first->second, nullptr);
  // Rarity and frame are stored together or not at all: a rarity that names no template, or one
  // whose template is not found, leaves both null, so `Release` has no frame to return.
  view->SetRarity(frame ? rarity : nullptr, frame);
  // A reused view may still show the badge from its last use.
  view->SetMultiplayableActive(false);
  view->GetTransform().SetLocalScale({1, 1, 1});
  return view;
}

RewardView* RewardViewProvider::GetView(const ItemSO& item, const RewardOptionList& options,
                                        engine::Transform* parent) {
  // The frame of the rarity a claim grants with these options: the first one
  // that names a rarity (a later one would show a rarity the player never got).
  RarityOption granted;
  const RaritySO* rarity = RewardOptionsExtension::TryGetOption(options, granted) ? granted.Rarity : item.Rarity;
  std::string icon = item.OfferIcon();
  // For icons the last option wins, unlike the rarity; with none the offer icon stays.
  for (const IRewardOption& option : options)
    if (const auto* i = std::get_if<IconOption>(&option)) icon = i->Icon;
  RewardView* view = GetRewardView(item, rarity, parent);
  if (view) view->SetIcon(icon);
  return view;
}

RewardView* RewardViewProvider::GetView(const RewardData& reward, engine::Transform* parent) {
  const ItemSO* item = reward.Item ? reward.Item->Settings() : nullptr;
  if (!item) return nullptr;
  // The item's own rarity goes in front because the first rarity option wins, so a rarity among
  // the reward's options cannot replace it.
  RewardOptionList options{RarityOption{reward.Item->Rarity()}};
  options.insert(options.end(), reward.Options.begin(), reward.Options.end());
  RewardView* view = GetView(*item, options, parent);
  if (!view) return nullptr;
  // The runtime item shows what the definition alone cannot (a gear's level);
  // the offer icon and the options' icon stay.
  std::string icon = view->Icon();
  // `SetItem` initialises the item view again, so the icon saved above has to be set after it.
  view->SetItem(*reward.Item).SetIcon(std::move(icon)).SetAmountWithFormatting(reward.Amount);
  return view;
}

RewardView* RewardViewProvider::GetView(const ItemDrop& drop, engine::Transform* parent) {
  if (!drop.Item) return nullptr;
  RewardView* view = GetView(*drop.Item, drop.Options, parent);
  if (!view) return nullptr;
  DropRange range = drop.GetDropRange();
  // Each end gets the full amount format: with "x{0}" a drop of 5 to 10 reads "x5-x10" if the
  // number formatter writes plain digits.
  view->SetAmount(range.Min == range.Max ? view->FormatAmount(range.Min)
                                         : view->FormatAmount(range.Min) + "-" + view->FormatAmount(range.Max));
  return view;
}

RewardView* RewardViewProvider::GetView(const IReward& reward, engine::Transform* parent) {
  const ItemService* catalogue = _catalogue ? _catalogue : ContextLookup::Find<ItemService>();
  const ItemSO* item = reward.Definition();
  // The catalogue is asked only when the reward brings no definition of its own, and `Contains`
  // guards `Get`.
  if (!item && catalogue && catalogue->Contains(reward.Item())) item = &catalogue->Get(reward.Item());
  if (!item) {
    engine::Log::Error("No reward view for unknown item " + std::string(engine::json::EnumToString(reward.Item())));
    return nullptr;
  }
  RewardOptionList options = reward.Options();
  RarityOption rarity;
  // Replacing the item also changes which template and offer icon are used. Without a table for
  // the rarity the dummy item itself is shown.
  if (ItemNamesHelper::IsDummy(item->Id) && RewardOptionsExtension::TryGetOption(options, rarity))
    if (const auto* dummies = ContextLookup::Find<IDummyDrops>())
      if (const RewardSO* table = dummies->GetDummyDropByRarity(rarity.Rarity)) item = table;
  RewardView* view = GetView(*item, options, parent);
  if (view) view->SetAmountWithFormatting(reward.Amount());
  return view;
}

RewardView* RewardViewProvider::GetView(const LiveOpsReward& reward, engine::Transform* parent) {
  if (!reward.Reward) return nullptr;
  RewardView* view = GetRewardView(*reward.Reward, reward.Reward->Rarity, parent);
  if (view) view->SetAmountWithFormatting(reward.Amount);
  return view;
}

void RewardViewProvider::Release(RewardView* view) {
  if (!view) return;
  // The frame leaves the view first, so that parking or destroying the view does not take it
  // along. Clearing the rarity before the lookup below keeps a second release from returning the
  // frame again.
  if (const RaritySO* rarity = view->Rarity(); rarity && view->Background())
    Return(_rarityBGPools[rarity], *view->Background());
  view->ClearRarity();
  auto handed = _instanceToPrefab.find(view->GetGameObject().GetInstanceID());
  if (handed == _instanceToPrefab.end()) return;  // not handed out (or released before)
  // The pool is looked up before the erase, which destroys the path that `handed` points to.
  Pool& pool = _viewPools[handed->second];
  _instanceToPrefab.erase(handed);
  Return(pool, view->GetGameObject());
}

void RewardViewProvider::Release(const std::vector<RewardView*>& views) {
  for (RewardView* view : views) Release(view);
}

// Views still handed out are not destroyed; releasing one later destroys its frame, as the holder
// is gone, and leaves the view where it is. A repeated call, such as the destructor's, finds
// nothing left to destroy.
void RewardViewProvider::Dispose() {
  auto destroyIdle = [](auto& pools) {
    for (auto& [key, pool] : pools)
      for (auto& object : pool.idle)
        if (object) engine::Object::Destroy(object.Get());
    pools.clear();
  };
  destroyIdle(_viewPools);
  destroyIdle(_rarityBGPools);
  _instanceToPrefab.clear();
  if (_poolHolder) engine::Object::Destroy(_poolHolder.Get());
  _poolHolder.Reset();
}
