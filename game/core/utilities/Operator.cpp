/*
 * Applies one operator, picked at run time, to two operands of the same type. The typed overloads
 * forward to two templates, one for floating point and one for integers, which differ in how they
 * treat overflow and a zero divisor. Boxed operands are unpacked by the type held in the first one
 * and then go through the same typed overloads, so both routes give the same results.
 */
#include "game/core/utilities/Operator.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace Utility::OperatorExtension {

namespace {

[[noreturn]] void OutOfRange() {
  throw engine::ArgumentOutOfRange("Specified argument was out of the range of valid values. (Parameter 'op')");
}

template <class F>
F Floating(Operator op, F a, F b) {
  switch (op) {
    case Operator::ADDITION: return a + b;
    case Operator::SUBSTRACTION: return a - b;
    case Operator::DIVISION: return a / b;
    case Operator::MULTIPLICATION: return a * b;
    case Operator::MODULO: return std::fmod(a, b);
    case Operator::SET:
    case Operator::SET_WHEN_NOT_INITIALIZED: return b;
  }
  // Reached by a number outside the enumerators, which an enum read from data can hold.
  OutOfRange();
}

// Wrapping arithmetic through the unsigned type: signed overflow must not be undefined.
template <class I>
I Integer(Operator op, I a, I b) {
  using U = std::make_unsigned_t<I>;
  switch (op) {
    case Operator::ADDITION: return static_cast<I>(static_cast<U>(a) + static_cast<U>(b));
    case Operator::SUBSTRACTION: return static_cast<I>(static_cast<U>(a) - static_cast<U>(b));
    case Operator::MULTIPLICATION: return static_cast<I>(static_cast<U>(a) * static_cast<U>(b));
    case Operator::DIVISION:
      // Integer division by zero is undefined in C++, so both divisor checks must come before the
      // plain division.
      if (b == 0) return 0;
      if (b == -1) return static_cast<I>(U(0) - static_cast<U>(a));  // lowest / -1 wraps to itself
      return a / b;
    case Operator::MODULO:
      if (b == 0) return a;
      // Each remainder by -1 is 0, but computing it for the lowest value would overflow, so the
      // answer is given directly.
      if (b == -1) return 0;
      return a % b;
    case Operator::SET:
    case Operator::SET_WHEN_NOT_INITIALIZED: return b;
  }
  OutOfRange();
}

}  // namespace

float Calculate(Operator op, float a, float b) { return Floating(op, a, b); }
double Calculate(Operator op, double a, double b) { return Floating(op, a, b); }
int32_t Calculate(Operator op, int32_t a, int32_t b) { return Integer(op, a, b); }
int64_t Calculate(Operator op, int64_t a, int64_t b) { return Integer(op, a, b); }

// The first operand is unnamed because the two permitted operators both just yield b.
bool Calculate(Operator op, bool, bool b) {
  if (op == Operator::SET || op == Operator::SET_WHEN_NOT_INITIALIZED) return b;
  OutOfRange();
}

engine::Value Calculate(Operator op, const engine::Value& a, const engine::Value& b) {
  return std::visit(
      [&](const auto& left) -> engine::Value {
        using T = std::decay_t<decltype(left)>;
        // T is exactly the type held by a, so overload resolution picks the matching Calculate; an
        // int32_t a therefore asks b for an int32_t too.
        if constexpr (std::is_arithmetic_v<T>) return Calculate(op, left, b.As<T>());
        else return false;
      },
      a.Get());
}

}  // namespace Utility::OperatorExtension
