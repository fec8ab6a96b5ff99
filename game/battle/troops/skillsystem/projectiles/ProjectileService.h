#pragma once
// Spawns the projectiles of data-driven skills, gives them their per-frame
// calls through the update service and despawns them when they go. A
// projectile that goes during its own frame is kept until the service's next
// frame, so nothing is freed while it runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/troops/skillsystem/projectiles/Projectiles.h"
#include "game/kernel/Interfaces.h"

class UpdateService;

class ProjectileService final : public Interfaces::IService, public IShutdown, public IUpdate {
 public:
  std::string Name() const override { return "ProjectileService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> ShutdownAsync() override;
  void Update(float deltaTime) override;

  // A projectile of kind T over a new object named after the template (or the
  // template registered under that path) at the position; `settings` (the
  // kind's designer asset, when it has one) go to its constructor.
  template <class T, class... Settings>
  T* SpawnProjectile(const std::string& prefab, engine::Vector3 position, const Settings&... settings) {
    auto projectile = std::make_unique<T>(settings..., *SpawnObject(prefab, position));
    T* spawned = projectile.get();
    Register(std::move(projectile));
    return spawned;
  }
  void DespawnProjectile(AProjectile* projectile);
  void DespawnAll();
  size_t LiveCount() const { return _projectiles.size(); }

  // A side's units as the simple projectiles' scans read them, in the side
  // list's order: each unit's body along x (its centre, half-width and the
  // two ends they give) and whether it is dead (a gone unit has no troop).
  // Every live projectile scans every unit of a side each frame; reading a
  // compact copy instead of going through each unit's components and
  // transform is what keeps that affordable. The copy is made
  // by the first scan of an update walk and kept while the update service
  // calls one simple projectile after another and none of them hits or goes:
  // nothing else can move, kill or remove a unit in between, so every scan
  // still sees the units exactly as they are.
  struct ScannedTroop {
    TroopController* troop;
    float x, width, left, right;
    bool dead;
  };
  // At the start of each scan: drops the copy unless the previous receiver
  // the update service called was a scan that kept it.
  void BeginScan();
  // The side's copy (ALLY or ENEMY), made again when it was dropped.
  const std::vector<ScannedTroop>& ScannedSide(TroopSide side);
  // After a hit or a disposal: whatever ran may have changed the units.
  void DropScan() { _scanKept = false; }

 private:
  engine::GameObject* SpawnObject(const std::string& prefab, engine::Vector3 position);
  void Register(std::unique_ptr<AProjectile> projectile);

  struct Live {
    std::unique_ptr<AProjectile> projectile;
    engine::Subscription destroyed;  // declared last: it goes before its projectile
  };
  std::vector<Live> _projectiles;  // in spawn order
  std::vector<Live> _retired;
  std::vector<ScannedTroop> _scannedAllies, _scannedEnemies;
  uint64_t _scanStamp = 0;
  bool _scanKept = false;
  bool IsInitialized_ = false;
};
