/*
 * Keeps cancellation callbacks in a shared CancelState and runs them when it is cancelled.
 * Register stores a callback under an id, Cancel empties the list and runs what was in it, and a
 * registration removes its entry by the same id. Linked sources and timed cancellation hold their
 * target weakly, so neither keeps a dropped source alive.
 */
#include "engine/async/Cancellation.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"

namespace engine {
namespace detail {

void CancelState::Cancel() {
  if (canceled) return;
  // The flag goes up before any callback runs, so a nested Cancel returns at once and a callback
  // registered meanwhile runs immediately instead of joining the list.
  canceled = true;
  auto pending = std::move(callbacks);
  callbacks.clear();
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    try {
      it->second();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

void CancelState::Remove(uint64_t id) {
  for (auto it = callbacks.begin(); it != callbacks.end(); ++it)
    if (it->first == id) {
      callbacks.erase(it);
      return;
    }
}

}  // namespace detail

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_) return {};
  if (state_->canceled) {
    callback();
    return {};
  }
  // Ids start at 1, because a registration treats id 0 as holding nothing.
  uint64_t id = ++state_->nextId;
  state_->callbacks.emplace_back(id, std::move(callback));
  return CancellationRegistration(state_, id);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
  return LinkedTo(tokens.begin(), tokens.size());
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
  return LinkedTo(tokens.data(), tokens.size());
}

CancellationTokenSource CancellationTokenSource::LinkedTo(const CancellationToken* tokens, size_t count) {
  CancellationTokenSource linked;
  std::weak_ptr<detail::CancelState> weak = linked.state_;
  linked.state_->links.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // A token that is already cancelled runs this inside Register, so the linked source is
    // returned already cancelled.
    linked.state_->links.push_back(tokens[i].Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    }));
  }
  return linked;
}

void CancellationTokenSource::CancelAfter(int32_t milliseconds) {
  if (!state_) return;
  std::weak_ptr<detail::CancelState> weak = state_;
  using detail::TimeBase;
  detail::Scheduler::AtTime(TimeBase::Real,
                            detail::Scheduler::Now(TimeBase::Real) + milliseconds / 1000.0, nullptr,
                            [weak] {
                              if (auto s = weak.lock()) s->Cancel();
                            });
}

void CancellationTokenSource::Dispose() {
  if (!state_) return;
  state_->callbacks.clear();
  // Destroying the links takes their callbacks off the sources they were registered on.
  state_->links.clear();
}

}  // namespace engine
