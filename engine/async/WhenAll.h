#pragma once
// Combinators over tasks.
#include <memory>
#include <vector>

#include "engine/async/TaskCompletionSource.h"

namespace engine {

// Completes when every task has; rethrows the first failure (in list order)
// once all are done.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      results.push_back(co_await t);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}

namespace detail {
template <class T>
Task<> WatchFirst(Task<T> task, size_t index, TaskCompletionSource<size_t> winner) {
  try {
    co_await task;
  } catch (...) {
  }
  winner.TrySetResult(index);
}
}  // namespace detail

// Completes with the index of the first task to finish (successfully or not).
// The others run on unowned, as with Forget.
template <class T>
Task<size_t> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw ArgumentException("The tasks argument contains no tasks.");
  TaskCompletionSource<size_t> winner;
  for (size_t i = 0; i < tasks.size(); ++i) Forget(detail::WatchFirst(std::move(tasks[i]), i, winner));
  co_return co_await winner.GetTask();
}

}  // namespace engine
