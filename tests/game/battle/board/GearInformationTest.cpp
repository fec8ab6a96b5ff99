/*
 * Covers the text that configures custom board objects: how it is split into tokens, how tokens
 * become numbers or enum values, and what happens to an object that refuses its tokens. A small
 * receiver with an enum of its own takes the part of a real board object. The last test sends
 * accepted and refused text through a whole board build.
 */
#include "game/battle/board/ICustomGearInformationReceiver.h"

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/battle/board/BoardTest.h"

using testing_support::BoardTest;

namespace {
enum class Facing : int32_t { Column = 0, Row = 1 };
}  // namespace

// Gives the enum the names its tokens may use. The specialisation has to be declared before
// anything instantiates the template for this enum.
template <>
struct engine::json::EnumNames<Facing> {
  static constexpr std::array values{std::pair{Facing::Column, std::string_view("Column")},
                                     std::pair{Facing::Row, std::string_view("Row")}};
};

namespace {
// A board object configured by two tokens: a facing and a count.
class CountingReceiver final : public engine::Behaviour, public ICustomGearInformationReceiver {
 public:
  Facing facing = Facing::Column;
  int32_t count = 0;
  GearPeg* peg = nullptr;
  void InformationReceived(const std::vector<std::string>& information, GearPeg* at) override {
    // The size is checked first, which keeps the two index reads in range. A refusal returns
    // before the peg is stored, although the facing may already have been written by then.
    if (information.size() != 2 || !GearInformation::TryParseEnum(information[0], facing) ||
        !GearInformation::TryParseInt(information[1], count)) {
      GearInformation::Reject(*this, information, 3, "Expected 2 Values!");
      return;
    }
    peg = at;
  }
};
}  // namespace

TEST(GearInformation, SplitsOnEveryCommaKeepingEmptyTokens) {
  // A text with n commas gives n + 1 tokens, so even empty text yields one empty token and not an
  // empty list.
  EXPECT_EQ(GearInformation::Split(""), (std::vector<std::string>{""}));
  EXPECT_EQ(GearInformation::Split("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(GearInformation::Split("1,"), (std::vector<std::string>{"1", ""}));
}

TEST(GearInformation, TokensAcceptOnlyValidNumbersAndDefinedValues) {
  int32_t number = 0;
  // Blanks around a number are accepted, blanks inside it are not. The long number below is
  // refused because it does not fit 32 bits.
  EXPECT_TRUE(GearInformation::TryParseInt(" -12 ", number));
  EXPECT_EQ(number, -12);
  for (const char* bad : {"", "1.5", "x", "99999999999", "1 2"}) EXPECT_FALSE(GearInformation::TryParseInt(bad, number)) << bad;
  Facing facing = Facing::Column;
  EXPECT_TRUE(GearInformation::TryParseEnum("Row", facing));
  EXPECT_EQ(facing, Facing::Row);
  EXPECT_TRUE(GearInformation::TryParseEnum("0", facing));
  EXPECT_EQ(facing, Facing::Column);
  // Names must match exactly, case included, and a number must belong to a defined value, so 99
  // and -1 fail although they parse as integers.
  for (const char* bad : {"row", "99", "-1", "", "Rows"}) EXPECT_FALSE(GearInformation::TryParseEnum(bad, facing)) << bad;
}

TEST_F(BoardTest, ARejectedReceiverIsDestroyedAndTheBoardBuildsOn) {
  engine::Templates::Register("Test/Receiver", {"Receiver", [](engine::GameObject& root) {
                                                  root.AddComponent<CountingReceiver>();
                                                }});
  ScriptableGridData grid(3, 1);
  for (auto& column : grid.AllPegGears) column[0].PegObject = "Board/Pegs/Peg";
  grid.Cell(0, 0).GearObject = "Test/Receiver";
  grid.Cell(0, 0).GearInformation = "Row,4";
  grid.Cell(1, 0).GearObject = "Test/Receiver";
  // The second token is not a number, so this receiver rejects itself in the middle of the build.
  grid.Cell(1, 0).GearInformation = "Row,four";
  grid.Cell(2, 0).GearObject = "Board/Gears/GearProductionOne";
  board->defaultGridData = grid;
  board->Initialize();
  auto receivers = engine::Object::FindObjectsOfType<CountingReceiver>();
  // No frame has run since the build, yet the rejected receiver is already out of the search.
  ASSERT_EQ(receivers.size(), 1u);
  EXPECT_EQ(receivers[0]->facing, Facing::Row);
  EXPECT_EQ(receivers[0]->count, 4);
  EXPECT_EQ(receivers[0]->peg, PegAt(0, 0));
  EXPECT_NE(PegAt(2, 0)->GearDisplay, nullptr);
}
