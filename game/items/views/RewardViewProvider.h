#pragma once
// Hands out reward views from pools, one pool per view template and one pool
// of rarity frames per rarity, fills them for a reward and takes them back.
// Idle views and frames wait under the inactive holder "REWARD-VIEW-POOL",
// so long reward lists and reopened popups instantiate nothing new.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/views/RewardView.h"

// The view template (a registered template path) of each item kind, and of
// single items that look different.
struct RewardViewDatabaseSO {
  static constexpr const char* kAssetPath = "Items/RewardViewDatabase.json";
  std::map<Types, std::string> _views;
  std::map<ItemNames, std::string> _viewsOverride;

  static RewardViewDatabaseSO LoadAsset(const std::string& path = kAssetPath);
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Views", &RewardViewDatabaseSO::_views),
                      Field("ViewsOverride", &RewardViewDatabaseSO::_viewsOverride)};
  }
};

class ItemService;

class RewardViewProvider {
 public:
  static constexpr size_t kMaxIdle = 10000;
  static constexpr const char* kHolderName = "REWARD-VIEW-POOL";

  // The catalogue resolves the ids of `IReward`s; the context's item service
  // when none is given.
  explicit RewardViewProvider(RewardViewDatabaseSO settings, const ItemService* catalogue = nullptr);
  ~RewardViewProvider() { Dispose(); }
  RewardViewProvider(const RewardViewProvider&) = delete;
  RewardViewProvider& operator=(const RewardViewProvider&) = delete;

  // Null when the item's kind has no template.
  RewardView* GetView(const RewardData& reward, engine::Transform* parent);
  RewardView* GetView(const ItemDrop& drop, engine::Transform* parent);
  // A dummy gear with a rarity option shows the dummy reward table of that
  // rarity, when the gear collection has one.
  RewardView* GetView(const IReward& reward, engine::Transform* parent);
  RewardView* GetView(const LiveOpsReward& reward, engine::Transform* parent);
  RewardView* GetView(const ItemSO& item, const RewardOptionList& options, engine::Transform* parent);

  // Null and twice-released views are ignored.
  void Release(RewardView* view);
  void Release(const std::vector<RewardView*>& views);
  void Dispose();

  // Templates instantiated so far (views and frames).
  int32_t Instantiated() const { return _instantiated; }

 private:
  struct Pool {
    std::string templatePath;
    std::vector<engine::Ref<engine::GameObject>> idle;
  };
  engine::GameObject* Take(Pool& pool, engine::Transform* parent);
  void Return(Pool& pool, engine::GameObject& object);
  RewardView* GetRewardView(const ItemSO& item, const RaritySO* rarity, engine::Transform* parent);

  RewardViewDatabaseSO _settings;
  const ItemService* _catalogue;
  std::map<std::string, Pool> _viewPools;
  std::map<const RaritySO*, Pool> _rarityBGPools;
  std::map<int32_t, std::string> _instanceToPrefab;  // handed-out view id -> template path
  engine::Ref<engine::GameObject> _poolHolder;
  int32_t _instantiated = 0;
};
