#pragma once
// A move-only callable that keeps its captures in place: up to `Capacity`
// bytes live inside the object, so a callback that holds a handle or two
// (an engine::Ref is 24 bytes) is stored without touching the heap.
// std::function keeps only 16 bytes of trivially copyable captures in place
// and allocates for anything else, which is one allocation per callback on
// paths that run every frame. Larger callables still work: they go to the
// heap as std::function's would.
//
// Made from an empty std::function, a null function pointer or nullptr, it
// is empty (false); calling an empty one is a bug.
#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT: as std::function
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  InlineFunction(F&& f) {  // NOLINT: made from any callable implicitly, as std::function
    Assign(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const {
    assert(call_ && "calling an empty InlineFunction");
    return call_(storage_, std::forward<Args>(args)...);
  }

  void Reset() {
    if (move_) move_(storage_, nullptr);
    call_ = nullptr;
    move_ = nullptr;
  }

 private:
  template <class T>
  static constexpr bool InPlace = sizeof(T) <= Capacity && alignof(T) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<T>;

  template <class F>
  void Assign(F&& f) {
    using T = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const T&>) {
      if (!static_cast<bool>(f)) return;  // an empty std::function or a null pointer stays empty
    }
    if constexpr (InPlace<T>) {
      ::new (static_cast<void*>(storage_)) T(std::forward<F>(f));
      call_ = [](void* s, Args&&... a) -> R { return std::invoke(*static_cast<T*>(s), std::forward<Args>(a)...); };
      // Moves the callable from `from` into `to` and ends it; without `to` only ends it.
      move_ = [](void* from, void* to) {
        T* held = static_cast<T*>(from);
        if (to) ::new (to) T(std::move(*held));
        held->~T();
      };
    } else {
      *reinterpret_cast<T**>(storage_) = new T(std::forward<F>(f));
      call_ = [](void* s, Args&&... a) -> R { return std::invoke(**static_cast<T**>(s), std::forward<Args>(a)...); };
      move_ = [](void* from, void* to) {
        T** held = static_cast<T**>(from);
        if (to) *static_cast<T**>(to) = *held;
        else delete *held;
      };
    }
  }

  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.call_) return;
    other.move_(other.storage_, storage_);
    call_ = std::exchange(other.call_, nullptr);
    move_ = std::exchange(other.move_, nullptr);
  }

  // Mutable: a const call may run a callable whose own call operator is not const (a mutable lambda).
  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
  R (*call_)(void*, Args&&...) = nullptr;
  void (*move_)(void* from, void* to) = nullptr;
};

}  // namespace engine
