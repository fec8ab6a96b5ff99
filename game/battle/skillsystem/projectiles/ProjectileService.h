#pragma once
// Spawns the projectiles of data-driven skills, gives them their per-frame
// calls through the update service and despawns them when they go. A
// projectile that goes during its own frame is kept until the service's next
// frame, so nothing is freed while it runs.
#include <memory>
#include <vector>

#include "game/battle/skillsystem/projectiles/Projectiles.h"
#include "game/kernel/Interfaces.h"

class UpdateService;

class ProjectileService final : public Interfaces::IService, public IShutdown, public IUpdate {
 public:
  std::string Name() const override { return "ProjectileService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> ShutdownAsync() override;
  void Update(float deltaTime) override;

  // A new object named after the template (or the template registered under
  // that path) at the position, under the parent when one is given.
  template <class T, class Data>
  T* SpawnProjectile(const Data& data, const std::string& prefab, engine::Vector3 position,
                     engine::Transform* parent = nullptr) {
    auto projectile = std::make_unique<T>(data, *SpawnObject(prefab, position, parent));
    T* spawned = projectile.get();
    Register(std::move(projectile));
    return spawned;
  }
  void DespawnProjectile(AProjectile* projectile);
  void DespawnAll();
  size_t LiveCount() const { return _projectiles.size(); }

 private:
  engine::GameObject* SpawnObject(const std::string& prefab, engine::Vector3 position, engine::Transform* parent);
  void Register(std::unique_ptr<AProjectile> projectile);

  struct Live {
    std::unique_ptr<AProjectile> projectile;
    engine::Subscription destroyed;  // declared last: it goes before its projectile
  };
  std::vector<Live> _projectiles;  // in spawn order
  std::vector<Live> _retired;
  bool IsInitialized_ = false;
};
