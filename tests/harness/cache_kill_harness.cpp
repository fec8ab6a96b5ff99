// cache_kill_harness [ROUNDS] [FOLDER]: kills a process that keeps replacing
// the live-ops offers cache with new documents, ROUNDS times (1,000 by
// default), at a moment the scheduler picks, and checks after each kill that
// the cache file is there and holds one whole document the writer wrote, no
// older than the last one it reported written: never a torn text that reads
// as a document. Exit status 0 when every round held.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "game/liveops/sdk/CacheSystem.h"
#include "game/liveops/sdk/OffersConfig.h"
#include "harness/ChildProcess.h"

namespace {

constexpr const char* kFileName = "orvanelive_local_offers_cache.json";

// The writer's n-th document: its number in the configuration id, and 40 to
// 160 offers, so that a write takes a while and the texts differ in length.
std::string Document(int n) {
  std::string text = R"({"config":{"ConfigurationId":")" + std::to_string(n) + R"("},"offers":[)";
  const int offers = 40 * (1 + n % 4);
  for (int f = 0; f < offers; ++f) {
    const std::string id = "offer" + std::to_string(f);
    text += std::string(f ? "," : "") + R"({"type":"1PO","id":")" + id + R"(","title":")" + id +
            R"(_title","price":{"type":"VIRTUAL_CURRENCY","currencyType":"diamonds","amount":)" +
            std::to_string(n % 1000 + 1) + R"(},"reward":{"hashId":"r_)" + id +
            R"(","items":[{"itemId":"diamonds","quantity":200,"itemName":"Diamonds"}]},"tags":["Important"]})";
  }
  return text + "]}";
}

void UseFolder(const std::string& folder) {
  engine::ResetEngine();
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetPersistentDataPath(folder);
}

[[noreturn]] void Write(const std::string& folder, int report) {
  UseFolder(folder);
  CacheSystem cache(kFileName, Document(0));
  for (int n = 1;; ++n) {
    cache.UpdateCacheIfNeeded(Document(n));
    if (::write(report, &n, sizeof n) != sizeof n) ::_exit(3);
  }
}

// Empty when the file left by a writer that reported `acknowledged` holds.
std::string Check(const std::string& folder, int acknowledged) {
  UseFolder(folder);
  if (!std::filesystem::exists(std::filesystem::path(folder) / kFileName)) return "the cache file is missing";
  const std::string text = CacheSystem(kFileName).ReadCache();
  std::string error;
  auto document = FeaturesConfig::Read(text, &error);
  if (!document) return "the cache does not read (" + error + "), " + std::to_string(text.size()) + " bytes";
  const int n = std::atoi(document->config.ConfigurationId.c_str());
  if (text != Document(n)) return "the cache reads but is not document " + std::to_string(n) + " as written";
  if (n < acknowledged)
    return "the cache holds document " + std::to_string(n) + ", older than " + std::to_string(acknowledged);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--writer") Write(argv[2], std::atoi(argv[3]));
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string folder = argc > 2 ? argv[2]
                                      : (std::filesystem::temp_directory_path() /
                                         ("brassmoor-cache-kill-" + std::to_string(::getpid())))
                                            .string();
  std::filesystem::remove_all(folder);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int round = 0; round < rounds; ++round) {
    std::string failure;
    // Every writer starts again at document 1, so the file it replaces first is the last round's.
    const auto acknowledged = kill_harness::RunAndKill(self, {"--writer", folder}, 1 + static_cast<int>(random() % 4), failure);
    if (acknowledged) failure = Check(folder, *acknowledged);
    if (!failure.empty()) {
      std::cerr << "round " << round << " failed: " << failure << " (files kept in " << folder << ")\n";
      return 1;
    }
  }
  std::filesystem::remove_all(folder);
  std::cout << rounds << " kills while the offers cache is replaced: never missing, never torn\n";
  return 0;
}
