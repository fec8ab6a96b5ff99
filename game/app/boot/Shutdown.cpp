#include "game/app/boot/Shutdown.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"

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
  if (cairn->UserId().empty() || !cairn->Data()) return;
  // Said either way, so whoever stops the game knows whether the server holds
  // everything or the device still owes it records.
  const size_t unsent = cairn->Data()->Writer().PendingKeys().size();
  if (unsent == 0) engine::Log::Info("The quit sent every record to the game server.");
  else
    engine::Log::Warning("The quit could not send " + std::to_string(unsent) +
                         " records to the game server; the next start sends them.");
}

}  // namespace Boot
