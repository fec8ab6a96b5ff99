/*
 * Plays one kill round across several processes that share nothing but the folder. RunRound starts
 * a child that ends up in Watch, lets it die, has children run Settle until one reports success,
 * then reopens the files itself and compares totals. Watch and Settle both build a Session, so the
 * grant path that was cut off is also the one that recovers. The evidence is the player's records
 * and the SDK's reward ledger, which have to agree.
 */
#include "harness/RvKillHarness.h"

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "engine/core/CrashPoint.h"
#include "engine/platform/PublisherSdk.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/EconomyRecords.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "harness/ChildProcess.h"
#include "harness/PlayerRecords.h"

namespace rv_kill_harness {
namespace {

constexpr const char* kPack = "small_pack_blue_coins";
// Differs from the chained reward so that a mix-up shows in the balance: a chained video paid as a
// pack would leave it 93 too high.
constexpr double kReward = 100;
constexpr const char* kItems = R"({"Items": [
  {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "SpriteIndex": 0}]})";
// The id must equal kPack, under which the check looks up the claim counter. The huge limit over a
// one-millisecond period keeps the cap from holding back shows.
constexpr const char* kPlacements =
    R"({"placements": [{"id": "small_pack_blue_coins", "limits": {"max_per_period": 1000000, "period_ms": 1}}]})";

// RunRound opens the records under this same name, so it reads what the sessions wrote.
constexpr const char* kServerName = "rv-session";
// Every other show (the first one in half the processes, so a named step may
// kill either kind) pays for a one-step chained offer of its own, granting this.
constexpr int32_t kChainReward = 7;

using harness::Engine;

// One start of the game's rewarded-video machinery on the folder, wired as the
// game wires it; the SDK reads its ledger again, as after a kill.
struct Session : harness::EconomyRecords {
  std::unique_ptr<RvPlacementService> placements;
  std::unique_ptr<ChainedOfferPurchases> chains;

  explicit Session(const std::string& folder) : EconomyRecords(folder, kServerName, kItems) {
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads.rewarded.loadFrames = 0;
    settings.ads.rewarded.outcome = {engine::PublisherSdk::AdOutcome::Kind::Completed, 2};
    // RunRound builds the same path; the two must stay equal, or the earned count would come from
    // another ledger.
    settings.rewardedLedgerPath = folder + "/PublisherSdk/rewarded.json";
    engine::PublisherSdk::Configure(settings);
    placements = std::make_unique<RvPlacementService>([this] { return manager.get(); },
                                                      [this] { return &items->Reward(); });
    placements->SetJsonConfig(kPlacements);
    placements->Rewarded().Redeliver();
    // Set up after the re-delivery, as the game's store is: the chained offers' videos wait for it.
    chains = std::make_unique<ChainedOfferPurchases>([this] { return manager.get(); });
    placements->Rewarded().SetPlacementGrant(
        ChainedOfferPurchases::kVideoPlacement,
        [this](const RewardedIntent& intent, RewardSystem& rewards) { return chains->GrantVideoStep(intent, rewards); });
  }
};

}  // namespace

const std::vector<std::string>& CrashPoints() {
  // The caller indexes this list by round number modulo its size, so with eight entries rounds 7,
  // 15 and so on get "-", where the parent's kill ends the watcher instead of a named step.
  static const std::vector<std::string> points{"rv-before-ledger", "rv-ledger-written", "rv-granted",
                                               "journal-written",  "all-written",       "one-file-renamed",
                                               "rv-committed",     "-"};
  return points;
}

[[noreturn]] void Watch(const std::string& folder, const std::string& crashPoint, int report) {
  Engine engine;
  Session session(folder);
  engine.Frames(1);
  // Armed once the start (and its re-delivery) is done, as a later round's
  // start must not die granting what an earlier one left.
  engine::CrashPoint::SetHandler([crashPoint](std::string_view point) {
    // SIGKILL cannot be caught and runs no destructors, so the folder keeps just what had been
    // written by this step.
    if (point == crashPoint) ::raise(SIGKILL);
  });
  using Kind = engine::PublisherSdk::AdOutcome::Kind;
  std::mt19937 random(static_cast<uint32_t>(::getpid()));
  for (int show = 0;; ++show) {
    // Queued before ShowAsync so that the coming show can take it. Values 3 and 4 queue nothing
    // and leave the session's default, a completed video.
    switch (random() % 5) {
      case 0: engine::PublisherSdk::QueueAdOutcome(engine::PublisherSdk::AdFormat::Rewarded, {Kind::Twice, 2}); break;
      case 1: engine::PublisherSdk::QueueAdOutcome(engine::PublisherSdk::AdFormat::Rewarded, {Kind::Skipped, 2}); break;
      case 2: engine::PublisherSdk::QueueAdOutcome(engine::PublisherSdk::AdFormat::Rewarded, {Kind::Late, 0, 40}); break;
      default: break;
    }
    // Process id and show number keep the key distinct, for example "chain_812_3|0". RunRound
    // counts each stored offer as one earned video, so two shows sharing a key would be counted as
    // one.
    const std::string chain = "chain_" + std::to_string(::getpid()) + "_" + std::to_string(show) + "|0";
    engine::Task<bool> watched =
        (show + ::getpid()) % 2 == 0 ? session.placements->Rewarded().ShowAsync(ChainedOfferPurchases::VideoIntent(
                            chain, PendingStep{"", 0, 1, {{"BlueCoins", kChainReward}}}))
                      : session.placements->Rewarded().ShowAsync(kPack, {{ItemNames::BlueCoins, kReward}},
                                                                 TransactionLocation::RVMultiplyEarnings, kPack);
    // Reported after the show has started, so a process that dies inside ShowAsync leaves that
    // show unreported.
    if (::write(report, &show, sizeof show) != sizeof show) ::_exit(3);
    // Waits at most 30 frames; a show still open then is left behind and the next one starts.
    for (int frame = 0; frame < 30 && !watched.IsCompleted(); ++frame) engine.Frames(1);
    engine.Frames(1 + static_cast<int>(random() % 2));
  }
}

[[noreturn]] void Settle(const std::string& folder) {
  Engine engine;
  {
    Session session(folder);
    engine.Frames(2);
    const auto* save = session.manager->GetData<RvPlacementsSaveData>();
    // Both sides must be empty: the SDK's unacknowledged rewards and the save's pending intents.
    // _exit skips destructors, so only the successful path closes the session, at the end of the
    // inner block.
    if (!engine::PublisherSdk::UnacknowledgedRewards().empty() || !save || !save->PendingRewards.empty()) ::_exit(2);
  }
  ::_exit(0);
}

RoundResult RunRound(const std::string& self, const std::string& folder, const std::string& crashPoint,
                     int showsBeforeKill) {
  RoundResult result;
  auto fail = [&](std::string why) {
    result.ok = false;
    result.failure = std::move(why);
    return result;
  };
  std::string failure;
  if (!kill_harness::RunAndKill(self, {"--watcher", folder, crashPoint}, showsBeforeKill, failure))
    return fail(failure);
  if (!kill_harness::SettleWithRestarts(self, folder))
    return fail("rewarded videos are still unsettled after three starts");

  // The check reads what is on disk, granting nothing.
  Engine engine;
  // Created before the records load, so that LoadProblem can see what loading logs.
  engine::LogCapture log;
  harness::PlayerRecords records(folder, kServerName);
  DataManager& manager = *records.manager;
  engine::PublisherSdk::Settings settings;
  settings.initFrames = 1000;
  settings.rewardedLedgerPath = folder + "/PublisherSdk/rewarded.json";
  engine::PublisherSdk::Configure(settings);
  // Comes before the lines below, which dereference the loaded records without a null check.
  if (std::string problem = harness::LoadProblem(log, manager); !problem.empty()) return fail(problem);
  result.earned = engine::PublisherSdk::GetEarnedRewardCount();
  const auto& save = *manager.GetData<RvPlacementsSaveData>();
  const auto& balances = *manager.GetData<CurrencySave>();
  auto coins = balances.Currencies.find("BlueCoins");
  const double balance = coins == balances.Currencies.end() ? 0.0 : coins->second.Amount;
  long long chains = 0;
  for (const auto& [key, stored] : manager.GetData<LiveOpsSave>()->Offers) {
    std::optional<ChainedOfferSave> state = ChainedOfferSave::From(stored);
    if (!state || !state->IsCompleted || state->CurrentStepIndex != 1)
      return fail("the chained offer " + key + " holds " + engine::json::ShortText(stored));
    ++chains;
  }
  // Pack videos are what remains of the earned total. With 9 earned and 4 completed chains, 5
  // packs are expected and a balance of 5 * 100 + 4 * 7 = 528. An earned chained video that left
  // no offer would count as a pack and raise the expected sum, failing the comparison. The amounts
  // are whole numbers, so comparing doubles exactly works.
  const long long packs = result.earned - chains;
  if (balance != kReward * static_cast<double>(packs) + kChainReward * static_cast<double>(chains))
    return fail("BlueCoins " + std::to_string(balance) + " for " + std::to_string(packs) + " pack and " +
                std::to_string(chains) + " chained-offer videos earned");
  auto pack = save.Placements.find(kPack);
  const int counter = pack == save.Placements.end() ? 0 : pack->second.GetClaimCounter();
  // Separate from the balance, as coins and counter could disagree after a partial commit. A pack
  // with no entry counts as zero.
  if (counter != packs)
    return fail("the pack counted " + std::to_string(counter) + " of " + std::to_string(packs) + " earned videos");
  if (!save.PendingRewards.empty()) return fail("intents left pending");
  return result;
}

}  // namespace rv_kill_harness
