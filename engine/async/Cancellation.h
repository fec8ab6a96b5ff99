#pragma once
// Cancellation as a source, a token and a registration. A default token can
// never be cancelled. A registration's destructor guarantees its callback will
// not run afterwards. Sources are handles: copies share one source. A source
// made by None() holds nothing: it is never cancelled, cancelling it does
// nothing and its token is a default one; it stands in, without allocating,
// for a source that is replaced before it is used.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class CancellationRegistration;

namespace detail {
struct CancelState {
  bool canceled = false;
  uint64_t nextId = 0;
  std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
  std::vector<CancellationRegistration> links;  // on the sources this one is linked to
  void Cancel();
  void Remove(uint64_t id);
};
}  // namespace detail

class [[nodiscard]] CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancelState> state, uint64_t id)
      : state_(std::move(state)), id_(id) {}
  CancellationRegistration(CancellationRegistration&& o) noexcept
      : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
  CancellationRegistration& operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
      Dispose();
      state_ = std::move(o.state_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~CancellationRegistration() { Dispose(); }
  void Dispose() {
    if (auto s = state_.lock(); s && id_) s->Remove(id_);
    state_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<detail::CancelState> state_;
  uint64_t id_ = 0;
};

class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  bool CanBeCanceled() const { return static_cast<bool>(state_); }
  // Throws OperationCanceled when cancellation was requested.
  void ThrowIfCancellationRequested() const;
  // Runs `callback` on cancellation; at once when already cancelled.
  CancellationRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken& o) const { return state_ == o.state_; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
  static CancellationTokenSource None() { return CancellationTokenSource(nullptr); }
  // A source cancelled when any of the tokens is.
  static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  // Runs the callbacks, latest registered first. A second call does nothing.
  void Cancel() {
    if (state_) state_->Cancel();
  }
  // Cancels after `milliseconds` of real time (from the frame loop).
  void CancelAfter(int32_t milliseconds);
  // Drops the callbacks and the links to other sources.
  void Dispose();

 private:
  explicit CancellationTokenSource(std::nullptr_t) {}
  static CancellationTokenSource LinkedTo(const CancellationToken* tokens, size_t count);

  std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
