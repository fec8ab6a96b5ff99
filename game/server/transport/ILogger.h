#pragma once
// The API client's logger: composite format texts ("{0}") and their arguments.
#include <span>
#include <string_view>

#include "engine/core/Value.h"

namespace Cairn {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void DebugFormat(std::string_view format, std::span<const engine::Value> args) = 0;
  virtual void ErrorFormat(std::string_view format, std::span<const engine::Value> args) = 0;
  virtual void InfoFormat(std::string_view format, std::span<const engine::Value> args) = 0;
  virtual void WarnFormat(std::string_view format, std::span<const engine::Value> args) = 0;
};

// Discards everything; the one logger the client installs.
class NullLogger final : public ILogger {
 public:
  static NullLogger Instance;
  void DebugFormat(std::string_view, std::span<const engine::Value>) override {}
  void ErrorFormat(std::string_view, std::span<const engine::Value>) override {}
  void InfoFormat(std::string_view, std::span<const engine::Value>) override {}
  void WarnFormat(std::string_view, std::span<const engine::Value>) override {}
};

}  // namespace Cairn
