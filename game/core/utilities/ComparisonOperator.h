#pragma once
// A comparison chosen by data (skill conditions): a compared with b.
#include <cstdint>

#include "engine/core/Value.h"

namespace Utility {

enum class ComparisonOperator : int32_t {
  NONE = 0,
  EQUAL = 1,
  SUPERIOR = 2,
  SUPERIOR_OR_EQUAL = 3,
  INFERIOR = 4,
  INFERIOR_OR_EQUAL = 5,
  NOT_EQUAL = 8,  // 8, not 6: saved data holds the number
};

namespace ComparisonOperatorExtensions {

inline constexpr bool NONE_COMPARISON_RESULT = false;

// IEEE rules for float and double (NaN compares false except NOT_EQUAL);
// false < true. An operator outside the table throws ArgumentOutOfRange
// naming "comparisonOperator".
bool IsValid(ComparisonOperator op, float a, float b);
bool IsValid(ComparisonOperator op, double a, double b);
bool IsValid(ComparisonOperator op, int32_t a, int32_t b);
bool IsValid(ComparisonOperator op, int64_t a, int64_t b);
bool IsValid(ComparisonOperator op, bool a, bool b);
// Boxed operands: a null a, or an a that is not a number or bool, gives
// false; b must then hold the same type as a (else InvalidCast).
bool IsValid(ComparisonOperator op, const engine::Value& a, const engine::Value& b);

}  // namespace ComparisonOperatorExtensions
}  // namespace Utility
