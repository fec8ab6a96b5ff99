/*
 * Resolves the choices that tutorial content leaves open: which card to point at, which object to
 * use and which gears to put in a deck. The card selectors ask the current deck screen for its
 * cards and narrow them through one shared search, falling back to looser conditions when nothing
 * fits. The deck curators work on the gear service's inventory instead and need no screen.
 * RegisterTypes makes the concrete kinds available by name, so it has to run before content using
 * them is read.
 */
#include "game/tutorial/TutorialSelectors.h"

#include <algorithm>
#include <map>

#include "game/data/records/ItemNames.h"
#include "game/items/Rarity.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "engine/log/Log.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

// Not owned: whoever sets it must keep it alive until it is replaced or set back to null, which
// brings the shared generator back into use.
engine::SeededRandom* generator_ = nullptr;

std::vector<IDeckCurator::GearPtr> InventoryGears() {
  auto* gears = BaseGameContext::Get<GearService>();
  if (!gears) throw engine::InvalidOperation("The deck curators need the gear service");
  return {gears->Inventory().begin(), gears->Inventory().end()};
}

// A gear without a rarity gets -1, which places it below any rarity whose order is 0 or more.
int32_t RarityOrder(const Gear& gear) { return gear.Rarity() ? gear.Rarity()->Order() : -1; }

// The kinds the game had from the start, which no "new gear" tutorial means.
constexpr ItemNames kOldGears[] = {
    ItemNames::GearCaveman,  ItemNames::GearMinotaur,   ItemNames::GearCactus,       ItemNames::GearStone,
    ItemNames::GearRock,     ItemNames::GearCannon,     ItemNames::GearGrenade,      ItemNames::GearMissile,
    ItemNames::GearPoison,   ItemNames::GearTargeting,  ItemNames::GearUZI,          ItemNames::GearAcorn,
    ItemNames::GearArrow,    ItemNames::GearViking,     ItemNames::GearWaterExplosion, ItemNames::GearBoneArcher,
    ItemNames::GearTribe,    ItemNames::GearZombieBrute, ItemNames::GearMrD,         ItemNames::GearMummy,
    ItemNames::GearZapper,   ItemNames::GearTNT,        ItemNames::GearVolcano,      ItemNames::GearTheClaw,
    ItemNames::GearSword,    ItemNames::GearSunflower,  ItemNames::GearSnake,        ItemNames::GearShuriken,
    ItemNames::GearShotgun,  ItemNames::GearScythe,     ItemNames::GearSavageBite,   ItemNames::GearRollingRock,
    ItemNames::GearKnife,    ItemNames::GearFrost,      ItemNames::GearFlyingAxe,    ItemNames::GearTorch,
    ItemNames::GearFlamingArrow, ItemNames::GearFire,   ItemNames::GearBoomerang,    ItemNames::GearBeeGrenade,
    ItemNames::GearAsteroid, ItemNames::GearAnubis};

// Compares the kind's id, so every copy of a listed kind is old, even one whose card is flagged as
// new.
bool IsOldKind(const Gear& gear) { return std::find(std::begin(kOldGears), std::end(kOldGears), gear.Id()) != std::end(kOldGears); }
// A card without a gear counts as a dummy too. Pick tests this before its condition, which is why
// the conditions passed to it may dereference the gear unchecked.
bool IsDummyCard(const TutorialGearCard& card) { return !card.gear || card.gear->IsDummy(); }

IDeckScreenPort* DeckScreen() {
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  if (!deck) engine::Log::Warning("DeckScreen not found. Make sure the screen is initialized.");
  return deck;
}

// Finds the first card that is no dummy and meets the condition, searching from the back for Last
// and from the front for any other position. For the cards A (new), dummy, B (not new), C (new),
// asking for Last with "not new" skips C and returns B.
template <class Keep>
std::optional<TutorialGearCard> Pick(const std::vector<TutorialGearCard>& cards, IGearViewSelector::Position position,
                                     Keep keep) {
  auto matches = [&](const TutorialGearCard& card) { return !IsDummyCard(card) && keep(card); };
  if (position == IGearViewSelector::Position::Last) {
    auto found = std::find_if(cards.rbegin(), cards.rend(), matches);
    if (found != cards.rend()) return *found;
  } else {
    auto found = std::find_if(cards.begin(), cards.end(), matches);
    if (found != cards.end()) return *found;
  }
  return std::nullopt;
}

std::optional<TutorialGearCard> AnyGear(const std::vector<TutorialGearCard>& cards, IGearViewSelector::Position at) {
  return Pick(cards, at, [](const TutorialGearCard&) { return true; });
}

}  // namespace

std::optional<TutorialGearCard> GearViewSelector::GetGearView() const {
  IDeckScreenPort* deck = DeckScreen();
  return deck ? AnyGear(deck->GetViews(), _position) : std::nullopt;
}

std::optional<TutorialGearCard> OldGearViewSelector::GetGearView() const {
  IDeckScreenPort* deck = DeckScreen();
  if (!deck) return std::nullopt;
  auto cards = deck->GetViews();
  // Prefers a card not flagged as new; if all the real cards are new, the position alone decides.
  if (auto old = Pick(cards, _position, [](const TutorialGearCard& card) { return !card.isNew; })) return old;
  return AnyGear(cards, _position);
}

std::optional<TutorialGearCard> NewGearViewSelector::GetGearView() const {
  IDeckScreenPort* deck = DeckScreen();
  if (!deck) return std::nullopt;
  auto cards = deck->GetViews();
  // Four passes, from strict to loose: flagged new and not an old kind, then not an old kind, then
  // flagged new, then any real card. The order matters: a new copy of an old kind is chosen only
  // when no card of a later kind is on the screen.
  if (auto found = Pick(cards, _position, [](const TutorialGearCard& c) { return c.isNew && !IsOldKind(*c.gear); }))
    return found;
  if (auto found = Pick(cards, _position, [](const TutorialGearCard& c) { return !IsOldKind(*c.gear); })) return found;
  if (auto found = Pick(cards, _position, [](const TutorialGearCard& c) { return c.isNew; })) return found;
  return AnyGear(cards, _position);
}

std::optional<TutorialGearCard> BestGearInDeckSelector::GetGearView() const {
  auto* gears = BaseGameContext::Get<GearService>();
  const auto* deck = gears ? gears->Deckbuilding().CurrentDeck() : nullptr;
  int32_t best = -1;
  for (int32_t slot = 0; deck && slot < static_cast<int32_t>(deck->Slots.size()); ++slot) {
    const auto& content = deck->Slots[static_cast<size_t>(slot)].Content();
    // Empty slots are skipped, and the strict comparison keeps the earliest slot on a tie: with an
    // empty slot followed by powers 10, 25 and 25, the result is slot 2. Only a filled slot can
    // become the best, so its content can be dereferenced in the next comparison.
    if (content && (best < 0 || content->Power > deck->Slots[static_cast<size_t>(best)].Content()->Power)) best = slot;
  }
  if (best < 0) {
    engine::Log::Warning("No gear found in the deck.");
    return std::nullopt;
  }
  IDeckScreenPort* screen = DeckScreen();
  if (!screen) return std::nullopt;
  auto slots = screen->GetSlotViews();
  // The deck's slot index is reused for the views, so the screen has to list them in deck order. A
  // slot that has no view yet yields no selection.
  if (best >= static_cast<int32_t>(slots.size())) return std::nullopt;
  return slots[static_cast<size_t>(best)];
}

engine::Transform* GetFromTutorialTarget::GetTransform() const {
  auto* registry = TutorialTargetRegistry::Instance();
  engine::GameObject* object = registry ? registry->GetTarget(_targetID) : nullptr;
  // Unlike the card selectors, which return nothing, this one throws when the registry or the
  // target is absent, so a caller never receives null.
  if (!object) throw engine::InvalidOperation("No tutorial target is registered under '" + _targetID + "'");
  return &object->GetTransform();
}

void RandomDeckCurator::SetGenerator(engine::SeededRandom* generator) { generator_ = generator; }

std::vector<IDeckCurator::GearPtr> RandomDeckCurator::GetGears(int32_t count) const {
  std::vector<GearPtr> inventory = InventoryGears();
  engine::SeededRandom& random = generator_ ? *generator_ : engine::Random::Shared();
  std::vector<GearPtr> drawn;
  std::vector<bool> taken(inventory.size(), false);
  // Capped at the inventory size because the loop below draws without repeats and could not end
  // otherwise. Asking for 5 of 3 gears gives 3; a negative count or an empty inventory gives none,
  // and no number is drawn.
  const size_t wanted = std::min(inventory.size(), static_cast<size_t>(std::max(count, 0)));
  while (drawn.size() < wanted) {
    auto index = static_cast<size_t>(random.Range(0, static_cast<int32_t>(inventory.size())));
    // A repeated index is thrown away and drawn again, so one gear may use up several random
    // numbers. A change to this scheme changes the deck that a given seed produces.
    if (taken[index]) continue;
    taken[index] = true;
    drawn.push_back(inventory[index]);
  }
  return drawn;
}

std::vector<IDeckCurator::GearPtr> MigrationDeckCurator::GetGears(int32_t count) const {
  std::vector<GearPtr> candidates;
  for (const auto& gear : InventoryGears())
    if (gear && !gear->IsDummy()) candidates.push_back(gear);
  std::vector<GearPtr> selection;
  // The starters go in first, in this order, one copy of each that the player owns. The count
  // limits the two filling passes further down, which add nothing once the selection has reached
  // it.
  for (ItemNames starter : {ItemNames::GearCaveman, ItemNames::GearTribe, ItemNames::GearChompy}) {
    auto found = std::find_if(candidates.begin(), candidates.end(), [&](const GearPtr& g) { return g->Id() == starter; });
    if (found == candidates.end()) continue;
    selection.push_back(*found);
    // The gear is copied into the selection before this call, because erasing invalidates the
    // iterator. Removing it keeps the later passes from adding the same gear twice.
    candidates.erase(found);
  }
  // Highest rarity first, then by the kind's name, so the result does not depend on inventory
  // order between different kinds. Equal copies keep their inventory order because the sort is
  // stable.
  std::stable_sort(candidates.begin(), candidates.end(), [](const GearPtr& a, const GearPtr& b) {
    if (RarityOrder(*a) != RarityOrder(*b)) return RarityOrder(*a) > RarityOrder(*b);
    return engine::json::EnumToString(a->Id()) < engine::json::EnumToString(b->Id());
  });
  // Compares the pointers, not the kinds, so a second copy of a chosen kind still counts as
  // unselected.
  auto selected = [&](const GearPtr& gear) { return std::find(selection.begin(), selection.end(), gear) != selection.end(); };
  std::vector<ItemNames> kinds;
  std::vector<GearPtr> onePerKind;
  // The candidates are already sorted, so the copy kept for each kind is its rarest one.
  for (const auto& gear : candidates)
    if (std::find(kinds.begin(), kinds.end(), gear->Id()) == kinds.end()) {
      kinds.push_back(gear->Id());
      onePerKind.push_back(gear);
    }
  const auto wanted = static_cast<size_t>(std::max(count, 0));
  for (const auto& gear : onePerKind) {
    if (selection.size() >= wanted) break;
    selection.push_back(gear);
  }
  // Duplicates fill what variety could not. With count 6, three starters and the candidates Rock,
  // Rock and Arrow, the pass before adds one Rock and Arrow, and this one adds the second Rock.
  for (const auto& gear : candidates) {
    if (selection.size() >= wanted) break;
    if (!selected(gear)) selection.push_back(gear);
  }
  return selection;
}

namespace TutorialSelectors {

// The strings are the names by which content refers to these kinds, so renaming one breaks the
// content that still uses the old name. A new selector or curator needs an entry under its own
// interface here.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ITransformSelector>::Register<GetFromTutorialTarget>("GetFromTutorialTarget");
  Polymorphic<IGearViewSelector>::Register<GearViewSelector>("GearViewSelector");
  Polymorphic<IGearViewSelector>::Register<OldGearViewSelector>("OldGearViewSelector");
  Polymorphic<IGearViewSelector>::Register<NewGearViewSelector>("NewGearViewSelector");
  Polymorphic<IGearViewSelector>::Register<BestGearInDeckSelector>("BestGearInDeckSelector");
  Polymorphic<IDeckCurator>::Register<RandomDeckCurator>("RandomDeckCurator");
  Polymorphic<IDeckCurator>::Register<MigrationDeckCurator>("MigrationDeckCurator");
}

}  // namespace TutorialSelectors
