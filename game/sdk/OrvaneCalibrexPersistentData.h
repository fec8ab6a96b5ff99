#pragma once
// The SDK's persisted remote-configuration debug overrides, kept in the
// preferences store. The four lists and the sandbox are loaded together from
// their JSON texts on the first read of any of them; each may still be absent
// afterwards (no key, or a text that does not parse, which is logged).
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

enum class OrvaneCalibrexServerType : int32_t { tech = 0, staging = 1, dev = 2 };
enum class Status : int32_t { live = 0, wip = 1, history = 2 };

namespace OrvaneCalibrex {

struct Segment {
  std::string Id;
  std::string Name;
  std::string Description;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &Segment::Id), Field("Name", &Segment::Name),
                      Field("Description", &Segment::Description)};
  }
};

struct Cohort {
  std::string Id;
  std::string Name;
  bool IsControl = false;
  float AllocationRate = 0.0f;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &Cohort::Id), Field("Name", &Cohort::Name), Field("IsControl", &Cohort::IsControl),
                      Field("AllocationRate", &Cohort::AllocationRate)};
  }
};

struct ABTest {
  std::string Id;
  std::string Name;
  std::vector<Cohort> Cohorts;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &ABTest::Id), Field("Name", &ABTest::Name), Field("Cohorts", &ABTest::Cohorts)};
  }
};

struct Sandbox {
  std::string Id;
  std::string Name;
  std::vector<std::string> Classes;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &Sandbox::Id), Field("Name", &Sandbox::Name), Field("Classes", &Sandbox::Classes)};
  }
};

}  // namespace OrvaneCalibrex

namespace OrvaneCalibrexPersistentData {

OrvaneCalibrexServerType SavedServer();
void SetSavedServer(OrvaneCalibrexServerType server);
std::string SavedAppId();
void SetSavedAppId(const std::string& id);
std::string SavedVersionId();
void SetSavedVersionId(const std::string& id);
Status SavedStatus();
void SetSavedStatus(Status status);

const std::optional<std::vector<OrvaneCalibrex::Segment>>& SavedSegments();
const std::optional<std::vector<OrvaneCalibrex::ABTest>>& SavedABTests();
const std::optional<std::vector<OrvaneCalibrex::Cohort>>& SavedCohorts();
const std::optional<OrvaneCalibrex::Sandbox>& SavedSandbox();

}  // namespace OrvaneCalibrexPersistentData
