#include <bit>
#include <exception>

#include "engine/core/Exceptions.h"
#include "fuzz/entries/EntryList.h"
#include "game/core/utilities/ComparisonOperator.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/core/utilities/Operator.h"

namespace fuzz {

namespace {

using ::Vector2Int;
namespace Misc = Tallowmere::Utility::MiscUtility;
namespace Ops = Utility::OperatorExtension;
namespace Comparisons = Utility::ComparisonOperatorExtensions;

// Operators and comparisons come from data as numbers, any number.
template <class T>
void Operate(int32_t op, T a, T b) {
  try {
    (void)Ops::Calculate(static_cast<Utility::Operator>(op), a, b);
  } catch (const engine::ArgumentOutOfRange&) {
  }
  try {
    (void)Comparisons::IsValid(static_cast<Utility::ComparisonOperator>(op), a, b);
  } catch (const engine::ArgumentOutOfRange&) {
  }
}

}  // namespace

// First bytes: an operator, two operands of each type, a range and a seed;
// the rest: a formula in x.
void Formula(std::string_view input) {
  Bytes bytes(input);
  const auto op = bytes.Take<uint8_t>() % 10;  // every operator and a few past the table
  const auto x = bytes.Take<int32_t>(), y = bytes.Take<int32_t>();
  Operate<int32_t>(op, x, y);
  Operate<int64_t>(op, bytes.Take<int64_t>(), bytes.Take<int64_t>());
  Operate<float>(op, std::bit_cast<float>(bytes.Take<uint32_t>()), std::bit_cast<float>(bytes.Take<uint32_t>()));
  Operate<double>(op, std::bit_cast<double>(bytes.Take<uint64_t>()), std::bit_cast<double>(bytes.Take<uint64_t>()));
  Operate<bool>(op, (x & 1) != 0, (y & 1) != 0);

  // Both ends of the range included.
  const auto seed = bytes.Take<int32_t>();
  const int32_t drawn = Misc::GetRandomValueBetween(Vector2Int{x, y}, seed);
  if (x <= y && (drawn < x || drawn > y)) Fail("a random value outside its range");

  try {
    (void)Misc::EvaluateFormula(bytes.Rest(), x);
  } catch (const engine::ArgumentException&) {
  }
}

}  // namespace fuzz
