/*
 * Builds the assignment record by moving each text into its member, then splitting the stored list
 * texts once.
 */
#include "game/sdk/OrvaneConfig.h"

namespace Core {
namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(text.substr(start, comma - start));
  // The tail after the last comma is added even when empty: "a,b" gives a and b, "a," gives a and
  // an empty entry.
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// The splits read the members because the parameters are already moved from; this relies on the
// class declaring the texts before the lists.
OrvaneConfig::OrvaneConfig(std::string configurationId, std::string segmentIds, std::string abTestIds,
                           std::string cohortIds, std::string cohortNames, std::string versionNumber,
                           std::string treatmentIds)
    : ConfigurationId(std::move(configurationId)),
      SegmentIds(std::move(segmentIds)),
      AbTestIds(std::move(abTestIds)),
      CohortIds(std::move(cohortIds)),
      CohortNames(std::move(cohortNames)),
      TreatmentIds(std::move(treatmentIds)),
      VersionNumber(std::move(versionNumber)),
      _segmentIds(Split(SegmentIds)),
      _abTestIds(Split(AbTestIds)),
      _cohortIds(Split(CohortIds)),
      _cohortNames(Split(CohortNames)),
      _treatmentIds(Split(TreatmentIds)) {}

}  // namespace Core
