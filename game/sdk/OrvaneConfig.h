#pragma once
// The SDK's assignment record: which configuration, segments, A/B tests,
// cohorts and treatments this player was given. Each id text is a
// comma-separated list; its list view is made once, at construction, by
// splitting at "," without trimming (an empty text gives one empty entry).
#include <string>
#include <vector>

namespace Core {

class OrvaneConfig {
 public:
  OrvaneConfig(std::string configurationId, std::string segmentIds, std::string abTestIds, std::string cohortIds,
               std::string cohortNames, std::string versionNumber, std::string treatmentIds);

  std::string ConfigurationId;
  std::string SegmentIds;
  std::string AbTestIds;
  std::string CohortIds;
  std::string CohortNames;
  std::string TreatmentIds;
  std::string VersionNumber;

  const std::vector<std::string>& SegmentIdsToList() const { return _segmentIds; }
  const std::vector<std::string>& AbTestIdsToList() const { return _abTestIds; }
  const std::vector<std::string>& CohortIdsToList() const { return _cohortIds; }
  const std::vector<std::string>& CohortNamesToList() const { return _cohortNames; }
  const std::vector<std::string>& TreatmentIdsToList() const { return _treatmentIds; }

 private:
  std::vector<std::string> _segmentIds, _abTestIds, _cohortIds, _cohortNames, _treatmentIds;
};

}  // namespace Core
