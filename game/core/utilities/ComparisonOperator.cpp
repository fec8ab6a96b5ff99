/*
 * Evaluates a comparison picked at run time. The typed overloads all pass through one template, so
 * each operator means the same for each operand type. The boxed overload looks up the type held by
 * the left value, reads the right one as that type and joins the same path.
 */
#include "game/core/utilities/ComparisonOperator.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace Utility::ComparisonOperatorExtensions {

namespace {

template <class T>
bool Compare(ComparisonOperator op, T a, T b) {
  switch (op) {
    case ComparisonOperator::NONE: return NONE_COMPARISON_RESULT;
    case ComparisonOperator::EQUAL: return a == b;
    case ComparisonOperator::SUPERIOR: return a > b;
    case ComparisonOperator::SUPERIOR_OR_EQUAL: return a >= b;
    case ComparisonOperator::INFERIOR: return a < b;
    case ComparisonOperator::INFERIOR_OR_EQUAL: return a <= b;
    case ComparisonOperator::NOT_EQUAL: return a != b;
  }
  // Reached when the number matches no enumerator, for instance a 6 or 7 cast from data; a
  // `default` label would hide a newly added operator from the compiler's switch warning.
  throw engine::ArgumentOutOfRange(
      "Specified argument was out of the range of valid values. (Parameter 'comparisonOperator')");
}

}  // namespace

bool IsValid(ComparisonOperator op, float a, float b) { return Compare(op, a, b); }
bool IsValid(ComparisonOperator op, double a, double b) { return Compare(op, a, b); }
bool IsValid(ComparisonOperator op, int32_t a, int32_t b) { return Compare(op, a, b); }
bool IsValid(ComparisonOperator op, int64_t a, int64_t b) { return Compare(op, a, b); }
bool IsValid(ComparisonOperator op, bool a, bool b) { return Compare(op, a, b); }

bool IsValid(ComparisonOperator op, const engine::Value& a, const engine::Value& b) {
  return std::visit(
      [&](const auto& left) -> bool {
        using T = std::decay_t<decltype(left)>;
        if constexpr (std::is_arithmetic_v<T>) return Compare(op, left, b.As<T>());
        else return false;
      },
      a.Get());
}

}  // namespace Utility::ComparisonOperatorExtensions
