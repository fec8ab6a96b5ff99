#pragma once
// A small registry of marker-typed objects keyed by their exact class. Nothing
// in the game creates one; some configuration records carry its marker.
#include <map>
#include <typeindex>

#include "engine/core/Exceptions.h"
#include "engine/core/TypeName.h"

namespace Utility {

class IService {
 public:
  virtual ~IService() = default;
};

class ServiceLocator {
 public:
  // Stores the service under its run-time class, replacing an earlier one.
  template <class T>
  void Register(T& service) {
    _services[std::type_index(typeid(service))] = &service;
  }
  template <class T>
  void Unregister(T& service) {
    _services.erase(std::type_index(typeid(service)));
  }
  template <class T>
  T* Get() const {
    auto it = _services.find(std::type_index(typeid(T)));
    if (it == _services.end())
      throw engine::KeyNotFound("The given key '" + engine::TypeName<T>() + "' was not present in the dictionary.");
    return static_cast<T*>(it->second);
  }
  template <class T>
  bool TryGet(T*& service) const {
    auto it = _services.find(std::type_index(typeid(T)));
    service = it == _services.end() ? nullptr : static_cast<T*>(it->second);
    return service != nullptr;
  }

 private:
  std::map<std::type_index, IService*> _services;
};

}  // namespace Utility
