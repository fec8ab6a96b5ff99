#pragma once
// Reads an authored items asset (a JSON mirror of its fields) by resource
// path. A missing or unreadable file, or a bad member, is logged under the
// path and leaves the constructor values.
#include <string>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"

namespace ItemAssets {

template <class T>
T Read(const std::string& path) {
  T asset;
  auto text = engine::Resources::ReadText(path);
  if (!text) return asset;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = path;
  (void)engine::json::PopulateFromText(*text, asset, options);
  return asset;
}

}  // namespace ItemAssets
