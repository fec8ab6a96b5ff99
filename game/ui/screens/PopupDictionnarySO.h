#pragma once
// The settings asset listing the popup templates. Lookups by type are cached
// per type, misses included.
#include <map>
#include <typeindex>
#include <vector>

#include "game/ui/screens/PopupTemplate.h"

class PopupDictionnarySO {
 public:
  std::vector<PopupTemplate> Popups;

  // The first template that is a T (a template of a derived type matches), or null.
  template <class T>
  const PopupTemplate* Get() {
    auto [it, added] = _popupDictionnary.try_emplace(typeid(T), -1);
    if (added)
      for (size_t i = 0; i < Popups.size(); ++i)
        if (Popups[i].IsA<T>()) {
          it->second = static_cast<int>(i);
          break;
        }
    return it->second < 0 ? nullptr : &Popups[static_cast<size_t>(it->second)];
  }

 private:
  std::map<std::type_index, int> _popupDictionnary;  // index into Popups, -1 for none
};

// A second list of popup templates; the game looks popups up in the dictionary asset.
class PopupsSettings {
 public:
  std::vector<PopupTemplate> Popups;
  template <class T>
  const PopupTemplate* GetPopup() const {
    for (const auto& p : Popups)
      if (p.IsA<T>()) return &p;
    return nullptr;
  }
};
