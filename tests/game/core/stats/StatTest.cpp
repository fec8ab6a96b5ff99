/*
 * Checks how a stat's value is computed from its base and its list of modifiers, how a container
 * of named stats reports changes, and how combat actions are stored per source. The stat tests add
 * modifiers in a deliberate order and compare the result with a hand-worked number, since the
 * order decides whether a flat bonus is multiplied. The container test records each notification
 * in a vector, so both the values and their sequence are checked. The action test compares a flat
 * list by pointer and counts the error lines that wrong removals leave in the log.
 */
#include "game/core/stats/Stat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/battle/troops/skillsystem/ActionsContainer.h"
#include "game/battle/troops/skillsystem/actions/AttackActions.h"
#include "support/EngineTest.h"

namespace {

using Mod = StatModifier;
using Type = StatModType;

StatModifierPtr M(double value, Type type) { return std::make_shared<Mod>(value, type); }
// An explicit order places the modifier by number, which the cases below use to put a mult ahead
// of the flats or between two adds.
StatModifierPtr M(double value, Type type, int32_t order) { return std::make_shared<Mod>(value, type, order); }

// Percent adds that follow one another are summed before they multiply, while a mult multiplies by
// itself. With base 10 the mixed case gives 10 + 5 = 15, then 15 * (1 + 0.2 + 0.1) = 19.5, then
// 19.5 * 1.5 = 29.25, although its mult was added first. In the split case the mult of 0 changes
// no value but ends the run, so the result is 8 * 1.5 * 1.5 = 18 and not 16.
TEST(StatTest, ModifiersApplyByOrderAndARunOfPercentAddsMultipliesOnce) {
  struct Case {
    const char* what;
    double base;
    std::vector<StatModifierPtr> mods;
    double expected;
  };
  const Case cases[] = {
      {"no modifiers: the base to 4 decimals", 1.23456, {}, 1.2346},
      {"halves to even at the 4th decimal (down)", 1.00125, {}, 1.0012},
      {"halves to even at the 4th decimal (up)", 1.00135, {}, 1.0014},
      {"flat, a run of adds, then a mult",
       10,
       {M(0.5, Type::PercentMult), M(0.2, Type::PercentAdd), M(5, Type::Flat), M(0.1, Type::PercentAdd)},
       29.25},
      {"two adds of 0.5 make x2, not x2.25", 8, {M(0.5, Type::PercentAdd), M(0.5, Type::PercentAdd)}, 16},
      {"a mult between two adds splits the run",
       8,
       {M(0.5, Type::PercentAdd, 200), M(0, Type::PercentMult, 250), M(0.5, Type::PercentAdd, 300)},
       18},
      {"a mult of order 50 comes before the flats", 10, {M(5, Type::Flat), M(1, Type::PercentMult, 50)}, 25},
      {"an unknown type is skipped", 10, {M(3, static_cast<Type>(400)), M(1, Type::Flat)}, 11},
  };
  for (const Case& c : cases) {
    Stat stat(c.base);
    for (const auto& m : c.mods) stat.AddModifier(m);
    EXPECT_DOUBLE_EQ(stat.Value(), c.expected) << c.what;
    // ApplyTo runs the same modifiers over the base it is given, so with the stat's own base it
    // must agree with Value, rounding included.
    EXPECT_DOUBLE_EQ(stat.ApplyTo(c.base), c.expected) << c.what;
  }
}

TEST(StatTest, TheCachedValueFollowsTheBaseAndTheListButNotOtherValues) {
  Stat stat(10);
  // Kept in a variable because the removal below needs this very pointer.
  auto flat = M(5, Type::Flat);
  stat.AddModifier(flat);
  EXPECT_EQ(stat.Value(), 15);
  stat.BaseValue = 20;  // no other call needed
  EXPECT_EQ(stat.Value(), 25);
  EXPECT_EQ(stat.ApplyTo(100), 105);
  EXPECT_EQ(stat.Value(), 25) << "applying to another base leaves the cache alone";

  Stat copy(stat);
  EXPECT_EQ(copy.Value(), 25);
  copy.AddModifier(M(1, Type::PercentMult));
  EXPECT_EQ(copy.Value(), 50);
  EXPECT_EQ(stat.Value(), 25) << "a copy evolves on its own";
  ASSERT_EQ(copy.StatModifiers().front(), flat) << "and shares the modifier objects";

  EXPECT_FALSE(stat.RemoveModifier(M(5, Type::Flat))) << "an equal-looking modifier is another modifier";
  EXPECT_TRUE(stat.RemoveModifier(flat));
  EXPECT_FALSE(stat.RemoveModifier(flat));
  EXPECT_EQ(stat.Value(), 20);
  stat.AddModifier(flat);
  // Clear drops the modifiers and keeps the base, so the value falls from 25 to 20 and not to the
  // 10 the stat was built with.
  stat.Clear();
  EXPECT_EQ(stat.Value(), 20);
  EXPECT_TRUE(stat.StatModifiers().empty());
}

TEST(StatTest, SourcesRemoveByIdentityAndIdsByValue) {
  // Both ints hold 0, so only their addresses tell them apart, and a match by content would fail
  // the lookalike check.
  int owner = 0, lookalike = 0;
  Stat stat(10);
  stat.AddModifier(std::make_shared<Mod>(1, Type::Flat, 100, &owner));
  stat.AddModifier(std::make_shared<Mod>(2, Type::Flat, 100, &owner));
  stat.AddModifier(std::make_shared<Mod>(4, Type::Flat, 100, int64_t{3}));
  stat.AddModifier(M(8, Type::Flat));  // the default source, id -1
  EXPECT_EQ(stat.Value(), 25);

  EXPECT_FALSE(stat.RemoveAllModifiersWithSource(&lookalike));
  EXPECT_EQ(stat.Value(), 25);
  // One call removes both of this owner's modifiers, 1 and 2, which takes 25 to 22. The removal by
  // id then takes off the 4.
  EXPECT_TRUE(stat.RemoveAllModifiersWithSource(&owner));
  EXPECT_EQ(stat.Value(), 22);
  EXPECT_TRUE(stat.RemoveModifiersWithId(3));
  EXPECT_EQ(stat.Value(), 18) << "the default source -1 is kept";
  EXPECT_FALSE(stat.RemoveModifiersWithId(3));
}

TEST(StatTest, EqualOrdersApplyInTheOrderTheyWereAdded) {
  // Flat then mult versus mult then flat at one order: the order added must decide, on every run.
  Stat a(10), b(10);
  // a gives (10 + 5) * 2 = 30 and b gives 10 * 2 + 5 = 25, so a sort that does not keep ties in
  // place could turn one result into the other.
  a.AddModifier(M(5, Type::Flat, 1));
  a.AddModifier(M(1, Type::PercentMult, 1));
  b.AddModifier(M(1, Type::PercentMult, 1));
  b.AddModifier(M(5, Type::Flat, 1));
  EXPECT_EQ(a.Value(), 30);
  EXPECT_EQ(b.Value(), 25);
}

TEST(StatsContainerTest, ContainerChangesTellListenersAndDirectStatChangesDoNot) {
  StatsContainer stats;
  stats.Add(StatNames::DAMAGE, Stat(10));
  stats.Add(StatNames::SPEED, Stat(1));
  std::vector<std::pair<StatNames, double>> heard;
  auto sub = stats.onStatChanged.Subscribe([&](StatNames n, double v) { heard.emplace_back(n, v); });

  stats.AddModifier(StatNames::DAMAGE, std::make_shared<Mod>(5, Type::Flat, 100, int64_t{3}));
  stats.AddModifier(StatNames::SPEED, std::make_shared<Mod>(1, Type::PercentMult, 300, int64_t{3}));
  // This goes to the stat itself and not through the container, so DAMAGE rises to 16 without an
  // entry in heard.
  stats[StatNames::DAMAGE].AddModifier(M(1, Type::Flat));
  using H = std::vector<std::pair<StatNames, double>>;
  EXPECT_EQ(heard, (H{{StatNames::DAMAGE, 15}, {StatNames::SPEED, 2}}));
  EXPECT_EQ(stats[StatNames::DAMAGE].Value(), 16);

  heard.clear();
  stats.RemoveModifiersWithId(StatNames::DAMAGE, 3);
  EXPECT_EQ(heard, (H{{StatNames::DAMAGE, 11}}));
  heard.clear();
  // DAMAGE has no modifier with id 3 left, yet it is reported again at 11, so a listener can hear
  // a value that has not changed.
  stats.RemoveModifiersWithId(3);
  EXPECT_EQ(heard, (H{{StatNames::DAMAGE, 11}, {StatNames::SPEED, 1}})) << "every stat, in the order added";
  heard.clear();
  stats.Clear();
  EXPECT_EQ(heard, (H{{StatNames::DAMAGE, 10}, {StatNames::SPEED, 1}}));

  StatsContainer copy(stats);
  heard.clear();
  copy.AddModifier(StatNames::DAMAGE, M(1, Type::Flat));
  EXPECT_TRUE(heard.empty()) << "listeners stay with the original";
  EXPECT_EQ(copy[StatNames::DAMAGE].Value(), 11);
  EXPECT_EQ(stats[StatNames::DAMAGE].Value(), 10);

  stats.Add(StatNames::DAMAGE, Stat(4));
  EXPECT_EQ(stats[StatNames::DAMAGE].Value(), 4) << "adding a stored name replaces it";
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(stats.HasStat(StatNames::HEALTH));
  EXPECT_THROW(stats[StatNames::HEALTH], engine::KeyNotFound);
  EXPECT_THROW(stats.AddModifier(StatNames::HEALTH, M(1, Type::Flat)), engine::KeyNotFound);
  const auto unnamed = static_cast<StatNames>(kStatNameCount);
  EXPECT_FALSE(stats.HasStat(unnamed));
  EXPECT_FALSE(stats.HasStat(static_cast<StatNames>(-1)));
  // Looking up a name outside the list fails like a missing stat, while Add refuses it with a
  // different exception.
  EXPECT_THROW(stats[unnamed], engine::KeyNotFound);
  EXPECT_THROW(stats.Add(unnamed, Stat(1)), engine::ArgumentOutOfRange) << "no stat under a name outside the list";
}

class ActionsContainerTest : public testing_support::EngineTest {};

TEST_F(ActionsContainerTest, ActionsAreKeptPerSourceAndInOneFlatListInAddOrder) {
  const ActionsContainer::SourceKey meat = 11, skill = 12, stranger = 13;
  // Each call makes a new object from equal arguments, and the vectors compare shared pointers, so
  // a, b and c stay distinct.
  auto knock = [] {
    return std::make_shared<KnockbackActionData>(TargetParameter(), 1.5f, false, nullptr);
  };
  ActionDataPtr a = knock(), b = knock(), c = knock();
  ActionsContainer actions;
  actions.AddAction(meat, a);
  actions.AddActions(skill, {b, c});
  // b now sits under both sources and twice in the flat list, which makes it visible which of the
  // two a removal takes.
  actions.AddAction(meat, b);
  EXPECT_EQ(actions.Actions(), (std::vector<ActionDataPtr>{a, b, c, b}));

  actions.RemoveAction(meat, b);
  EXPECT_EQ(actions.Actions(), (std::vector<ActionDataPtr>{a, c, b})) << "the first occurrence goes";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  actions.RemoveAction(meat, c);  // the skill's, not the meat's
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tried to remove an action that was never added"));
  // c is the skill's and goes. a belongs to the meat, so it stays and adds the second error: a
  // partly wrong batch still removes what it can.
  actions.RemoveActions(skill, {c, a});
  EXPECT_EQ(actions.Actions(), (std::vector<ActionDataPtr>{a, b}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  actions.RemoveActions(stranger, {a});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tried to remove actions that were never added"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  EXPECT_EQ(actions.Actions(), (std::vector<ActionDataPtr>{a, b}));

  // A source whose list went empty still takes new actions.
  actions.RemoveActions(skill, {b});
  actions.AddAction(skill, c);
  EXPECT_EQ(actions.Actions(), (std::vector<ActionDataPtr>{a, c}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

}  // namespace
