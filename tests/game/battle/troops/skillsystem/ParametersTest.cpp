/*
 * Pins down how loosely typed balancing values become typed skill parameters, how a parameter
 * container answers for keys that are set, unset or hold another type, and how targets and
 * conditions read through it. The parameter and target tests build a container of their own, while
 * the condition tests share a fixture holding one container and one fake unit. A condition is made
 * from a data record through CreateCondition and then asked with CheckOnce, so those tests change
 * the record, the container or the unit and ask again.
 */
#include "game/battle/troops/skillsystem/parameters/Parameters.h"

#include <gtest/gtest.h>

#include "game/battle/troops/skillsystem/conditions/Conditions.h"
#include "game/battle/troops/skillsystem/parameters/ParameterConversion.h"
#include "support/EngineTest.h"
#include "tests/game/battle/troops/skillsystem/SkillTestSupport.h"

namespace {

using engine::json::Json;
using Utility::ComparisonOperator;

TEST(ParameterConversionTest, BalancingValuesConvertByTheTable) {
  auto as = [](const Json& value, ParameterType type) { return ParameterConversion::Convert(value, type); };
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Truncation would
  // turn 3.5 into 3, and rounding away from zero would turn 2.5 into 3.
  EXPECT_EQ(std::get<int32_t>(as(2.5, ParameterType::Int)), 2);
  EXPECT_EQ(std::get<int32_t>(as(3.5, ParameterType::Int)), 4);
  EXPECT_EQ(std::get<int32_t>(as(-2.5, ParameterType::Int)), -2);
  EXPECT_EQ(std::get<int32_t>(as(true, ParameterType::Int)), 1);
  EXPECT_EQ(std::get<int32_t>(as("12", ParameterType::Int)), 12);
  // Text reads as a bool regardless of letter case and surrounding blanks, but not every word
  // counts: "yes" is among the refused values below.
  EXPECT_TRUE(std::get<bool>(as(" tRuE ", ParameterType::Bool)));
  EXPECT_FALSE(std::get<bool>(as(0, ParameterType::Bool)));
  EXPECT_EQ(std::get<float>(as("3.5", ParameterType::Float)), 3.5f);
  EXPECT_EQ(std::get<double>(as(7, ParameterType::Double)), 7.0);
  // These must be refused, not clamped or defaulted. 2147483647.5 would round to 2147483648, one
  // past the largest int32_t, and 1 << 40 does not fit either. The dump names the failing pair's
  // value.
  for (auto [value, type] : std::vector<std::pair<Json, ParameterType>>{{2147483647.5, ParameterType::Int},
                                                                        {int64_t{1} << 40, ParameterType::Int},
                                                                        {"3,5", ParameterType::Float},
                                                                        {"yes", ParameterType::Bool},
                                                                        {nullptr, ParameterType::Float},
                                                                        {1, ParameterType::Vector3},
                                                                        {1, ParameterType::StatModType}})
    EXPECT_THROW(as(value, type), engine::InvalidCast) << value.dump();
}

TEST(ParametersContainerTest, AMissingValueReadsAsItsDefaultAndIsNeverStored) {
  ParametersContainer parameters;
  IntParameter count("Count");
  FloatParameter speed("Speed");
  // Starts at 5 so that the check after the failed read shows the output being overwritten with
  // the default 0 instead of left alone.
  int32_t out = 5;
  EXPECT_FALSE(parameters.TryGetParameter(&count, out));
  EXPECT_EQ(out, 0);
  parameters.SetParameter(&count, int32_t{7});
  EXPECT_TRUE(parameters.TryGetParameter(&count, out));
  EXPECT_EQ(out, 7);
  EXPECT_EQ(parameters.GetParameter(&speed), 0.0f);
  EXPECT_FALSE(parameters.IsParameterSet(&speed));
  // Storing an int under a float key is accepted; the mismatch comes out on the read, which throws
  // and does not widen 1 to 1.0f.
  parameters.SetParameter(&speed, int32_t{1});
  EXPECT_THROW(parameters.GetParameter(&speed), engine::InvalidCast);
  EXPECT_THROW(parameters.IsParameterSet(nullptr), engine::ArgumentException);
  EXPECT_TRUE(parameters.RemoveParameter(&speed));
  EXPECT_FALSE(parameters.RemoveParameter(&speed));

  OptionalFloatParameter literal(2.5f);
  literal.parameter = &speed;
  parameters.SetParameter(&speed, 9.0f);
  EXPECT_EQ(literal.GetValue(parameters), 2.5f) << "a literal ignores the key";
  // The flag alone chooses the source. With the key already attached the value stays 2.5 until the
  // flag is set, and then it is the stored 9.0.
  literal.useParameter = true;
  EXPECT_EQ(literal.GetValue(parameters), 9.0f);
}

TEST(TargetParameterTest, ATroopListTargetHandsOutTheStoredListAndPositionsRefuseTroops) {
  ParametersContainer parameters;
  TroopListParameter list("List");
  TroopParameter troop("Troop");
  Vector3Parameter point("Point");
  TargetParameter listTarget(&list), troopTarget(&troop), pointTarget(&point);
  TroopListPtr stored = listTarget.GetTargets(parameters);
  // An unset list key reads as an empty list and not as null, and reading it does not set the key.
  EXPECT_TRUE(stored->empty());
  EXPECT_FALSE(parameters.IsParameterSet(&list));
  parameters.SetParameter(&list, std::make_shared<TroopList>());
  listTarget.GetTargets(parameters)->push_back(TroopRef{});
  EXPECT_EQ(listTarget.GetTargets(parameters)->size(), 1u) << "the same list object";
  // A single troop is wrapped in a list of one even when its key is unset, so code walking the
  // targets has to expect an empty reference among them.
  TroopListPtr one = troopTarget.GetTargets(parameters);
  ASSERT_EQ(one->size(), 1u);
  EXPECT_FALSE(one->front());
  EXPECT_THROW(pointTarget.GetTargets(parameters), engine::InvalidOperation);
  EXPECT_THROW(listTarget.GetTargetPosition(parameters), engine::InvalidOperation);
  // A troop target may be asked for a position, unlike a list, but no troop is stored here to give
  // one, hence the different exception.
  EXPECT_THROW(troopTarget.GetTargetPosition(parameters), engine::NullReference);
  parameters.SetParameter(&list, std::make_shared<TroopList>());
  EXPECT_THROW(listTarget.GetValueFor(troopTarget, parameters), engine::ArgumentOutOfRange)
      << "the first of an empty list";
}

class ConditionsTest : public testing_support::EngineTest {
 protected:
  skill_tests::FakeUnit unit;
  Parameters parameters = std::make_shared<ParametersContainer>();
  ConditionReferences references{&unit, &unit};
  // Makes a fresh condition for each question, so edits to the record since the last call count
  // and no state carries over.
  bool Once(const IConditionData& data) { return data.CreateCondition(parameters, references)->CheckOnce(); }
};

TEST_F(ConditionsTest, GroupsComparisonsAndThresholdsAnswerByTheirRules) {
  // Groups without members follow the usual logic: "all of none" holds, "one of none" does not.
  EXPECT_TRUE(Once(AndGroupConditionData{}));
  EXPECT_FALSE(Once(OrGroupConditionData{}));
  IntParameter count("Count");
  IntParameterComparisonData compare;
  compare.Parameter = &count;
  compare.ComparisonOperator = ComparisonOperator::SUPERIOR;
  EXPECT_FALSE(Once(compare)) << "a missing int reads 0";
  compare.ComparisonOperator = ComparisonOperator::SUPERIOR_OR_EQUAL;
  EXPECT_TRUE(Once(compare));
  compare.ComparisonOperator = ComparisonOperator::NONE;
  EXPECT_FALSE(Once(compare));
  BoolParameter flag("Flag");
  BoolParameterComparisonData flags;
  flags.Parameter = &flag;
  // Bools are ordered as 0 and 1. The stored true is above the default false, but not above true.
  flags.ComparisonOperator = ComparisonOperator::SUPERIOR;
  parameters->SetParameter(&flag, true);
  EXPECT_TRUE(Once(flags));
  flags.Value = true;
  EXPECT_FALSE(Once(flags));

  FloatParameter threshold("Threshold");
  HealthThresholdData health;
  health.Threshold = &threshold;
  health.Comparison = ComparisonOperator::INFERIOR_OR_EQUAL;
  parameters->SetParameter(&threshold, 0.25f);
  // 250 / 1000 is exactly the threshold 0.25 and passes; 251 / 1000 is 0.251 and fails.
  unit.health = 250;
  unit.maxHealth = 1000;
  EXPECT_TRUE(Once(health));
  unit.health = 251;
  EXPECT_FALSE(Once(health));
  unit.maxHealth = 0;  // no maximum: reads as dead, never NaN
  EXPECT_TRUE(Once(health));

  auto condition = AlwaysTrueData{}.CreateCondition(parameters, references);
  // A one-off check answers without the condition being enabled, and leaves its tracked value and
  // enabled state untouched.
  EXPECT_TRUE(condition->CheckOnce());
  EXPECT_FALSE(condition->Value());
  EXPECT_FALSE(condition->Enabled());
}

TEST_F(ConditionsTest, AStartingCooldownCountsFromTheConditionsCreation) {
  // At 100 s a five-second cooldown counted from clock zero would be long over, so the failing
  // check below proves it counts from creation. Steps of 0.25 are exact in binary, which is why
  // the clock can be compared for equality.
  RunUntil([] { return engine::Time::time() >= 100.0; }, 1000, 0.25);  // the game clock at 100 s
  ASSERT_EQ(engine::Time::time(), 100.0);
  StartingCooldownData data;
  data.StartingCooldown = 5.0f;
  auto condition = data.CreateCondition(parameters, references);
  Frames(19, 0.25);
  EXPECT_FALSE(condition->CheckOnce()) << "at 104.75";
  Frame(0.25);
  EXPECT_TRUE(condition->CheckOnce()) << "at 105";
}

}  // namespace
