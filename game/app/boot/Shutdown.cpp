#include "game/app/boot/Shutdown.h"

#include <chrono>
#include <thread>

#include "engine/loop/Player.h"
#include "game/data/CairnManager.h"

namespace Boot {
namespace {

// How long the quit waits, on the wall clock, for the last push to the server.
constexpr auto kQuitSyncWait = std::chrono::seconds(5);

}  // namespace

void QuitAndSave(engine::Player& player) {
  player.Quit();
  player.RunFrame();
  CairnManager* cairn = CairnManager::Instance();
  if (!cairn) return;
  cairn->SavePendingData();
  auto deadline = std::chrono::steady_clock::now() + kQuitSyncWait;
  while (cairn->IsAwaitingServer() && std::chrono::steady_clock::now() < deadline) {
    player.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace Boot
