/*
 * Tests that purchases cut short by a kill are granted exactly once. Buy runs in a child that
 * purchases at random until it dies at a crash point or is killed; Settle runs in further children
 * that let the store finish what was left. RunRound drives both, then works out from the store's
 * list of transactions what the player should own and compares it with the records on disk. The
 * processes share nothing but the folder, which holds the records and the store's state file, and
 * the totals cover what the store lists there, not one round's purchases.
 */
#include "harness/PurchaseKillHarness.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>

#include "engine/core/CrashPoint.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/OfferRecords.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "harness/StoreSession.h"
#include "harness/ChildProcess.h"

namespace purchase_kill_harness {
namespace {

// The products bought, and the Diamonds and BlueCoins each one grants
// ("summon_pack" is an offer pack: its offer grants its reward set).
struct Grant {
  // What one purchase adds; RunRound multiplies nothing, it sums these over the transactions.
  double diamonds;
  double coins;
};
// Buy draws its products from these keys and RunRound looks the amounts up here, so a product
// added to the map is both bought and checked. The first gems_100_first pays its 100 Diamonds a
// second time; that bonus is not in the map, RunRound adds it.
const std::map<std::string, Grant>& Bought() {
  static const std::map<std::string, Grant> bought{
      {"gems_100", {100, 0}}, {"gems_100_first", {100, 0}}, {"coins_1000", {0, 1000}}, {"summon_pack", {40, 500}}};
  return bought;
}

// A long chained offer whose store-paid steps alternate between two products:
// each paid step grants its Diamonds once and moves the offer on once.
constexpr const char* kChainKey = "kill_chain|638000000000000000";
constexpr int32_t kChainSteps = 100000;
// Alternating products let RunRound tell from a transaction which step it paid for, at least odd
// from even: a step paid twice in a row shows as the same product twice.
const char* ChainProduct(int32_t step) { return step % 2 == 0 ? "chain_even" : "chain_odd"; }
// Must stay equal to the Diamonds that TapChainStep records as the step's reward, or the balance
// check fails.
constexpr double kChainDiamonds = 7;

engine::Store::Settings StoreSettings(const std::string& folder) {
  engine::Store::Settings settings;
  settings.initFrames = 0;
  // Kept in the round's folder, so that the buyer, the settlers and the check see the same
  // transactions.
  settings.statePath = folder + "/store-state.json";
  settings.products = store_testing::Products();
  settings.products.push_back({"chain_even", "$0.99", true});
  settings.products.push_back({"chain_odd", "$1.99", true});
  return settings;
}

// A start of the purchase machinery with the chained offers' resolver (made before the
// grant path settles what is left over, and outliving it), as the game wires it.
struct ChainSession {
  // Declared before `session` for two reasons. The session's constructor runs the callback that
  // fills this pointer, which must already be constructed by then; and members are destroyed in
  // reverse order, so the resolver is still there while the session goes down.
  std::unique_ptr<ChainedOfferPurchases> chains;
  store_testing::StoreSession session;
  explicit ChainSession(const std::string& folder)
      : session(folder, StoreSettings(folder), [this](store_testing::StoreSession& s) {
          // The manager is looked up at each call through the session, not stored as a pointer
          // here.
          chains = std::make_unique<ChainedOfferPurchases>([&s] { return s.manager.get(); });
          s.purchases->SetProductResolver(chains.get());
        }) {}

  // A chain with no entry yet counts as a fresh one at its default state; none can come only from
  // From, for an entry it does not turn into a state.
  std::optional<ChainedOfferSave> State() const {
    const auto& offers = session.manager->GetData<LiveOpsSave>()->Offers;
    auto found = offers.find(kChainKey);
    return found == offers.end() ? ChainedOfferSave() : ChainedOfferSave::From(found->second);
  }
  // The chain's current step, tapped as the popup does: none while one of its
  // steps is still with the store (the buy button stays blocked meanwhile).
  std::optional<std::string> TapChainStep() {
    for (const engine::Store::Transaction& t : engine::Store::Transactions())
      if (t.state != engine::Store::Transaction::State::Finished && t.ProductId.starts_with("chain_"))
        return std::nullopt;
    const int32_t step = State()->CurrentStepIndex;
    // Recorded before Buy makes the purchase, so the record of the step is there when the product
    // is delivered. If it is refused, nothing is bought.
    if (!chains->RecordPendingStep(kChainKey, {ChainProduct(step), step, kChainSteps, {{"Diamonds", 7}}}))
      return std::nullopt;
    return ChainProduct(step);
  }
};

using harness::Engine;

}  // namespace

// Buy compares these with the names passed to the crash handler, and they must match to the
// letter. A name that never arrives raises nothing, and the buyer then runs until RunAndKill kills
// it.
const std::vector<std::string>& CrashPoints() {
  static const std::vector<std::string> points{"after-delivery", "receipt-recorded", "after-apply",
                                               "journal-written", "one-file-renamed",   "all-written",
                                               "before-finish",   "after-finish",       "-"};
  return points;
}

[[noreturn]] void Buy(const std::string& folder, const std::string& crashPoint, int report) {
  Engine engine;
  // Later rounds' buyers must not crash on the way in, granting what an
  // earlier round left: the crash point is armed only once the start is done.
  ChainSession session(folder);
  engine.Frames(1);
  // SIGKILL cannot be caught, so the process stops at that very point: no destructor runs and no
  // later write happens. The parent sees the pipe end and moves on to settling.
  engine::CrashPoint::SetHandler([crashPoint](std::string_view point) {
    if (point == crashPoint) ::raise(SIGKILL);
  });
  // Seeded by process id, so that successive buyers draw different sequences.
  std::mt19937 random(static_cast<uint32_t>(::getpid()));
  std::vector<std::string> products;
  for (const auto& [id, grant] : Bought()) products.push_back(id);
  // Not a product of the store: it stands for whichever step the chain is at, and is replaced
  // below.
  products.push_back("chain");
  for (int purchase = 0;; ++purchase) {
    std::string product = products[random() % products.size()];
    if (product == "chain") {
      std::optional<std::string> step = session.TapChainStep();
      // The number still goes up, so reports may skip values; RunAndKill counts the reports, not
      // what they say.
      if (!step) continue;
      product = *step;
    }
    // A quarter of the purchases are delivered twice, a quarter only at the next start, and half
    // are left to the store's usual course.
    switch (random() % 4) {
      case 0: engine::Store::QueueScript(product, {engine::Store::Script::Kind::DeliverTwice}); break;
      case 1: engine::Store::QueueScript(product, {engine::Store::Script::Kind::DeliverAtNextStart}); break;
      default: break;
    }
    engine::Store::Purchase(product);
    // Reports that the purchase was made, not that it was granted: the frames that follow may
    // still be delivering it when the kill comes.
    if (::write(report, &purchase, sizeof purchase) != sizeof purchase) ::_exit(3);
    engine.Frames(1 + static_cast<int>(random() % 3));
  }
}

// Exits with 2 while a transaction is unfinished, and SettleWithRestarts answers a code other than
// 0 with another start, three in all.
[[noreturn]] void Settle(const std::string& folder) {
  Engine engine;
  {
    // In a block of its own because _exit runs no destructors: the session has to be torn down
    // before the process ends with 0.
    ChainSession session(folder);
    engine.Frames(3);
    if (!engine::Store::UnfinishedTransactions().empty()) ::_exit(2);
  }
  ::_exit(0);
}

RoundResult RunRound(const std::string& self, const std::string& folder, const std::string& crashPoint,
                     int purchasesBeforeKill) {
  RoundResult result;
  auto fail = [&](std::string why) {
    result.ok = false;
    result.failure = std::move(why);
    return result;
  };
  std::string failure;
  // Tests whether there is a report at all, not its value: the first purchase is number 0, and 0
  // is also what a buyer that died before reporting gives. Both go on to the checks.
  if (!kill_harness::RunAndKill(self, {"--buyer", folder, crashPoint}, purchasesBeforeKill, failure))
    return fail(failure);
  if (!kill_harness::SettleWithRestarts(self, folder))
    return fail("the store still holds unfinished transactions after three starts");

  // The check reads what is on disk, starting nothing that would grant.
  Engine engine;
  engine::LogCapture log;
  harness::PlayerRecords records(folder, store_testing::StoreSession::kServerName);
  DataManager& manager = *records.manager;
  engine::Store::Settings settings = StoreSettings(folder);
  settings.initFrames = 1000;  // never starts: no deliveries
  engine::Store::Configure(settings);
  if (std::string problem = harness::LoadProblem(log, manager); !problem.empty()) return fail(problem);

  // What the player should own, rebuilt from the transactions alone. One gems_100, one summon_pack
  // and one chain step make 100 + 40 + 7 = 147 Diamonds and 500 BlueCoins.
  double diamonds = 0, coins = 0;
  int32_t offerPacks = 0, chainSteps = 0;
  bool bonusPaid = false;
  const IapReceiptsSave& receipts = *manager.GetData<IapReceiptsSave>();
  for (const engine::Store::Transaction& transaction : engine::Store::Transactions()) {
    ++result.paid;
    if (transaction.state != engine::Store::Transaction::State::Finished)
      return fail(transaction.Id + " is not finished");
    if (!receipts.IsGranted(transaction.Id)) return fail(transaction.Id + " has no granted receipt");
    if (transaction.ProductId.starts_with("chain_")) {
      // `chainSteps` is the number of steps paid so far, and so the index of the step due next:
      // after three, step 3 expects chain_odd. This relies on the transactions being listed in the
      // order they were bought.
      if (transaction.ProductId != ChainProduct(chainSteps))
        return fail(transaction.Id + " paid for a step of the chain that was not its current one");
      ++chainSteps;
      diamonds += kChainDiamonds;
      // The chain's products are not in Bought(), where at() would throw.
      continue;
    }
    const Grant& grant = Bought().at(transaction.ProductId);
    if (transaction.ProductId == "summon_pack") ++offerPacks;
    diamonds += grant.diamonds;
    coins += grant.coins;
    // Once over the whole list: two purchases of gems_100_first make 100 + 100 + 100 = 300
    // Diamonds.
    if (transaction.ProductId == "gems_100_first" && !bonusPaid) {
      bonusPaid = true;
      diamonds += grant.diamonds;
    }
  }
  // Each transaction was found to have a receipt above; equal counts also rule out receipts that
  // belong to no transaction.
  if (receipts.Receipts.size() != static_cast<size_t>(result.paid))
    return fail(std::to_string(receipts.Receipts.size()) + " receipts for " + std::to_string(result.paid) +
                " paid transactions");
  const CurrencySave& balances = *manager.GetData<CurrencySave>();
  auto balance = [&](const char* id) {
    auto it = balances.Currencies.find(id);
    // A currency without an entry counts as 0, which is right when nothing that grants it was
    // bought.
    return it == balances.Currencies.end() ? 0.0 : it->second.Amount;
  };
  // Comparing doubles exactly works because the amounts are whole numbers, whose sums are exact at
  // this size. Too much means something was granted twice, too little that a grant was lost.
  if (balance("Diamonds") != diamonds)
    return fail("Diamonds " + std::to_string(balance("Diamonds")) + ", paid for " + std::to_string(diamonds));
  if (balance("BlueCoins") != coins)
    return fail("BlueCoins " + std::to_string(balance("BlueCoins")) + ", paid for " + std::to_string(coins));
  const auto& offers = manager.GetData<IapOfferSave>()->Offers;
  auto pack = offers.find(OfferType::SummonPack1);
  // Counted apart from the currencies, so a pack whose reward was paid but whose claim was lost,
  // or counted twice, is found too.
  const int32_t counted = pack == offers.end() ? 0 : pack->second.ClaimedAmount;
  if (counted != offerPacks)
    return fail("the offer pack counts " + std::to_string(counted) + " purchases of " + std::to_string(offerPacks));
  const auto& states = manager.GetData<LiveOpsSave>()->Offers;
  auto chain = states.find(kChainKey);
  const std::optional<ChainedOfferSave> state =
      chain == states.end() ? ChainedOfferSave() : ChainedOfferSave::From(chain->second);
  // Steps count from 0, so the index equals the number of steps paid: steps 0, 1 and 2 paid leave
  // the chain at 3. A state that could not be read is reported as step -1.
  if (!state || state->CurrentStepIndex != chainSteps)
    return fail("the chain is at step " + std::to_string(state ? state->CurrentStepIndex : -1) + " after " +
                std::to_string(chainSteps) + " paid steps");
  return result;
}

}  // namespace purchase_kill_harness
