#pragma once
// Stop waiting for a task when a token fires, without cancelling the task:
// the result is the task's when it finishes first (its failure or
// cancellation included), OperationCanceled when the token fires first. When
// both have already happened, the task counts as first. Once the token has
// won, the task runs on unowned and its later result or failure is ignored.
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/async/Cancellation.h"
#include "engine/async/TaskCompletionSource.h"

namespace TaskUtility {

namespace detail {
template <class T>
struct Race {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
  engine::TaskCompletionSource<> firstDone;
  std::optional<Stored> value;
  std::exception_ptr error;
  bool taskFinished = false;
};

template <class T>
engine::Task<> Watch(engine::Task<T> task, std::shared_ptr<Race<T>> race) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      race->value.emplace(true);
    } else {
      race->value.emplace(co_await task);
    }
  } catch (...) {
    race->error = std::current_exception();
  }
  race->taskFinished = true;
  race->firstDone.TrySetResult();
}
}  // namespace detail

template <class T>
engine::Task<T> WithCancellation(engine::Task<T> task, engine::CancellationToken token) {
  auto race = std::make_shared<detail::Race<T>>();
  engine::Forget(detail::Watch(std::move(task), race));
  {
    // Runs at once when the token has already fired.
    engine::CancellationRegistration registration = token.Register([race] { race->firstDone.TrySetResult(); });
    co_await race->firstDone.GetTask();
  }
  if (!race->taskFinished) throw engine::OperationCanceled();
  if (race->error) std::rethrow_exception(race->error);
  if constexpr (!std::is_void_v<T>) co_return std::move(*race->value);
}

}  // namespace TaskUtility
