#pragma once
// The small exception hierarchy the game code throws and catches. Each carries
// the message its thrower gives; `OperationCanceled` is told apart from failure.
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

#define ENGINE_EXCEPTION(Name, Base, DefaultMessage)                       \
  class Name : public Base {                                               \
   public:                                                                 \
    Name() : Base(DefaultMessage) {}                                       \
    explicit Name(const std::string& message) : Base(message) {}           \
  }

ENGINE_EXCEPTION(ArgumentException, Exception, "Value does not fall within the expected range.");
ENGINE_EXCEPTION(ArgumentNullException, ArgumentException, "Value cannot be null.");
ENGINE_EXCEPTION(ArgumentOutOfRange, ArgumentException, "Specified argument was out of the range of valid values.");
ENGINE_EXCEPTION(InvalidOperation, Exception, "Operation is not valid due to the current state of the object.");
ENGINE_EXCEPTION(KeyNotFound, Exception, "The given key was not present in the dictionary.");
ENGINE_EXCEPTION(InvalidCast, Exception, "Specified cast is not valid.");
ENGINE_EXCEPTION(NotImplemented, Exception, "The method or operation is not implemented.");
ENGINE_EXCEPTION(NullReference, Exception, "Object reference not set to an instance of an object.");
ENGINE_EXCEPTION(FormatException, Exception, "Input string was not in a correct format.");
ENGINE_EXCEPTION(OverflowException, Exception, "Arithmetic operation resulted in an overflow.");
ENGINE_EXCEPTION(OperationCanceled, Exception, "The operation was canceled.");

#undef ENGINE_EXCEPTION

// True when `error` holds an `OperationCanceled`.
bool IsCancellation(const std::exception_ptr& error) noexcept;

// The message of the exception in `error`, or "Unknown exception".
std::string ExceptionMessage(const std::exception_ptr& error);

}  // namespace engine
