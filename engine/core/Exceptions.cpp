/*
 * Classifies a captured exception by rethrowing it and catching it by type, since an exception_ptr
 * can't be inspected directly; a null one gives false or an empty message.
 */
#include "engine/core/Exceptions.h"

namespace engine {

bool IsCancellation(const std::exception_ptr& error) noexcept {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace engine
