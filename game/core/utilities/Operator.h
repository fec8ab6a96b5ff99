#pragma once
// An arithmetic step chosen by data (skill actions): the result of (a, b).
#include <cstdint>

#include "engine/core/Value.h"

namespace Utility {

enum class Operator : int32_t {
  ADDITION = 0,
  SUBSTRACTION = 1,
  DIVISION = 2,
  MULTIPLICATION = 3,
  MODULO = 4,  // the remainder takes the sign of a
  SET = 5,
  SET_WHEN_NOT_INITIALIZED = 6,
};

namespace OperatorExtension {

// Float and double follow IEEE rules. Integers wrap on overflow; dividing by
// zero gives 0 and the remainder by zero gives a; the lowest value divided
// by -1 gives itself. bool takes only SET and SET_WHEN_NOT_INITIALIZED.
// Any other operator throws ArgumentOutOfRange naming "op".
float Calculate(Operator op, float a, float b);
double Calculate(Operator op, double a, double b);
int32_t Calculate(Operator op, int32_t a, int32_t b);
int64_t Calculate(Operator op, int64_t a, int64_t b);
bool Calculate(Operator op, bool a, bool b);
// Boxed operands, dispatched on a's type: a null a, or one that is not a
// number or bool, gives a boxed false; b must hold a's type (else InvalidCast).
engine::Value Calculate(Operator op, const engine::Value& a, const engine::Value& b);

}  // namespace OperatorExtension
}  // namespace Utility
