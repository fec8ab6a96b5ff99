#pragma once
// A popup template: the builder of the popup's object, with the popup type on
// its root so that lookups by type (a derived type matching its bases) need
// no instance.
#include <string>

#include "engine/core/Templates.h"

class Popup;

struct PopupTemplate {
  engine::Prefab prefab;
  // Throws a null pointer of the template's popup type: a handler for a base
  // pointer type catches it, which is how IsA tests derivation at run time.
  void (*throwTypedNull)() = nullptr;

  template <class P>
  static PopupTemplate Of(engine::Prefab prefab) {
    static_assert(std::is_base_of_v<Popup, P>);
    return {std::move(prefab), [] { throw static_cast<P*>(nullptr); }};
  }

  explicit operator bool() const { return static_cast<bool>(prefab) && throwTypedNull; }

  template <class T>
  bool IsA() const {
    if (!throwTypedNull) return false;
    try {
      throwTypedNull();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }
};
