/*
 * Reads the offers document into a FeaturesConfig. FeaturesConfig::Read fills an intermediate
 * Document in one pass, during which the shared_ptr codecs choose a feature's class from its type
 * text. Settle then drops null records and checks day numbers, and only a result without errors is
 * moved into the config. TimeOfDay brings its own text codec, and FeatureVisual finds highlight
 * texts through an index built at the first lookup.
 */
#include "game/liveops/sdk/OffersConfig.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/liveops/sdk/RecordKinds.h"

namespace json = engine::json;

// Takes hh:mm or hh:mm:ss. For "08:30" the first colon is at 2 and gives "08"; the search from 3
// finds none, so the part runs to the end, gives "30" and ends the loop with the seconds still 0.
std::optional<TimeOfDay> TimeOfDay::Parse(std::string_view text) {
  int32_t parts[3] = {0, 0, 0};
  size_t count = 0;
  for (size_t at = 0; count < 3;) {
    const size_t colon = std::min(text.find(':', at), text.size());
    const std::string_view part = text.substr(at, colon - at);
    // Each part must be exactly two characters, which refuses "8:30" and also "08:30:", whose
    // third part is empty.
    if (part.size() != 2 || !engine::Strings::TryParse(part, parts[count])) return std::nullopt;
    ++count;
    if (colon == text.size()) break;
    at = colon + 1;
    if (count == 3) return std::nullopt;  // a fourth part
  }
  // A lone "08" gets through the loop, so the count is checked here along with the ranges; "24:00"
  // is refused.
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return TimeOfDay{engine::TimeSpan(parts[0], parts[1], parts[2])};
}

// Seconds are written even when the source text had none: "08:30" comes back as "08:30:00", which
// Parse accepts.
json::Json json::Codec<TimeOfDay>::Write(const TimeOfDay& value, const WriteOptions&) {
  return engine::Strings::Format("{0:D2}:{1:D2}:{2:D2}", value.value.Hours(), value.value.Minutes(),
                                 value.value.Seconds());
}

bool json::Codec<TimeOfDay>::Read(const Json& in, TimeOfDay& value, const ReadOptions& options, ReadResult& result,
                                  const Path& path) {
  // On a failure `value` keeps what it held; it is assigned only after a successful parse.
  std::optional<TimeOfDay> parsed = in.is_string() ? TimeOfDay::Parse(in.get_ref<const std::string&>()) : std::nullopt;
  if (!parsed) {
    Report(result, options, path, "expected a time of day hh:mm:ss, got " + ShortText(in));
    return false;
  }
  value = *parsed;
  return true;
}

namespace {

// Stored and requested keys both pass through here, so " Best " and "best" meet. Only A to Z are
// folded, which leaves the bytes of other UTF-8 characters intact.
std::string Key(std::string_view text) {
  std::string key(engine::Strings::Trim(text));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace

std::string FeatureVisual::GetHighlightTextByKey(std::string_view key) {
  if (highlightTexts.empty()) return {};
  // The index is built once and later lookups here reuse it, so highlightTexts must be complete
  // before the first lookup. Bad entries are therefore warned about once per object, not at every
  // call.
  if (!_highlightsByKey) {
    _highlightsByKey.emplace();
    for (const std::string& entry : highlightTexts) {
      const size_t colon = entry.find(':');
      // A value cannot contain a colon itself: "sale: -50%" is kept, "ends: 10:00" is skipped as a
      // whole.
      if (colon == std::string::npos || entry.find(':', colon + 1) != std::string::npos) {
        engine::Log::Warning("Invalid highlight text format: " + entry + ". Expecting only one ':' character.");
        continue;
      }
      const std::string value(engine::Strings::Trim(std::string_view(entry).substr(colon + 1)));
      if (!_highlightsByKey->emplace(Key(std::string_view(entry).substr(0, colon)), value).second)
        engine::Log::Warning("Highlight text " + entry + " repeats a key; the first one is kept.");
    }
  }
  auto it = _highlightsByKey->find(Key(key));
  return it == _highlightsByKey->end() ? std::string() : it->second;
}

// Each call makes a new object, which builds its own highlight index at its first lookup; keep the
// result when several keys are needed.
FeatureVisual ServerFeature::Visual() const {
  FeatureVisual visual;
  visual.showCountdown = showCountdown;
  visual.badgeIcon = badgeIcon;
  visual.displayMenuBadge = displayMenuBadge;
  visual.offerImage = offerImage;
  visual.title = title;
  visual.showBadgeCountdown = showBadgeCountdown;
  visual.highlightTexts = highlightTexts;
  return visual;
}

// The comparison is exact, and an unknown type gives null. The multi-offer types share one class.
std::shared_ptr<ServerFeature> ServerFeature::OfType(std::string_view type) {
  if (type == "1PO") return std::make_shared<ServerOffer>();
  if (type == "2PO" || type == "3PO" || type == "NPO") return std::make_shared<ServerNPO>();
  if (type == "SPIN") return std::make_shared<ServerSpin>();
  if (type == "SPIN_SET") return std::make_shared<ServerSpinSet>();
  return nullptr;
}

bool json::Codec<std::shared_ptr<ServerFeature>>::Read(TextReader& in, std::shared_ptr<ServerFeature>& value,
                                                        const ReadOptions& options, ReadResult& result,
                                                        const Path& path) {
  return LiveRecords::ReadKind(in, value, ServerFeature::OfType, "Feature", options, result, path);
}

bool json::Codec<std::shared_ptr<ServerSpin>>::Read(TextReader& in, std::shared_ptr<ServerSpin>& value,
                                                     const ReadOptions& options, ReadResult& result,
                                                     const Path& path) {
  // Narrower than OfType: here a type other than "SPIN" gives null, even one that OfType knows.
  auto spinOnly = [](std::string_view type) { return type == "SPIN" ? std::make_shared<ServerSpin>() : nullptr; };
  return LiveRecords::ReadKind(in, value, spinOnly, "Feature", options, result, path);
}

namespace {

// The assignment record as the document writes it; Core::OrvaneConfig makes
// its lists when it is built.
struct OrvaneConfigRecord {
  std::string ConfigurationId, SegmentIds, AbTestIds, CohortIds, CohortNames, VersionNumber, TreatmentIds;
  static constexpr auto Fields() {
    using json::Field;
    return std::tuple{Field("ConfigurationId", &OrvaneConfigRecord::ConfigurationId),
                      Field("SegmentIds", &OrvaneConfigRecord::SegmentIds),
                      Field("AbTestIds", &OrvaneConfigRecord::AbTestIds),
                      Field("CohortIds", &OrvaneConfigRecord::CohortIds),
                      Field("CohortNames", &OrvaneConfigRecord::CohortNames),
                      Field("VersionNumber", &OrvaneConfigRecord::VersionNumber),
                      Field("TreatmentIds", &OrvaneConfigRecord::TreatmentIds)};
  }
};

struct Document {
  std::vector<std::shared_ptr<ServerFeature>> offers;
  std::vector<Offers::Item> items;
  std::optional<OrvaneConfigRecord> config;
  std::optional<OrvaneConfigRecord> Orvane_Config;
  std::vector<ServerCampaign> campaigns;
  NonConsumableProductToItems nonConsumableProductToItems;
  static constexpr auto Fields() {
    using json::Field;
    return std::tuple{Field("offers", &Document::offers), Field("items", &Document::items),
                      Field("config", &Document::config), Field("Orvane_Config", &Document::Orvane_Config),
                      Field("campaigns", &Document::campaigns),
                      Field("nonConsumableProductToItems", &Document::nonConsumableProductToItems)};
  }
};

// Missing conditions or a missing day list count as known. A Sunday written as 7, the way
// DayOfWeekUtility numbers it, is refused: this document uses 0.
bool DaysKnown(const std::optional<Conditions>& conditions) {
  if (!conditions || !conditions->day) return true;
  for (engine::DayOfWeek day : *conditions->day)
    if (static_cast<int>(day) < 0 || static_cast<int>(day) > 6) return false;
  return true;
}

// Drops the null entries of a list of records (a null is no record) and says
// whether every day number left names a day, 0 (Sunday) to 6 (Saturday).
template <class Record>
bool Settle(std::vector<std::shared_ptr<Record>>& records) {
  // Must come before the loop, which dereferences every record.
  std::erase(records, nullptr);
  for (const auto& record : records) {
    if (!DaysKnown(record->offerConditions)) return false;
    // Sets hold features of their own, so the check recurses. It stops at the first bad day and
    // may leave later lists unsettled, which is harmless because Read then discards the document.
    if (auto* set = dynamic_cast<ServerNPO*>(record.get()); set && !Settle(set->Features)) return false;
    if (auto* wheels = dynamic_cast<ServerSpinSet*>(record.get()); wheels && !Settle(wheels->Features)) return false;
  }
  return true;
}

}  // namespace

std::optional<FeaturesConfig> FeaturesConfig::Read(std::string_view text, std::string* error) {
  json::ReadOptions options;
  // Member names match in any letter case.
  options.caseInsensitive = true;
  Document document;
  // Read in one pass, without a tree: a document of 1 MiB is read at every start.
  json::TextReader reader(text);
  json::ReadResult result = json::Populate(reader, document, options);
  // Settling waits for a successful read, since a failed one can leave the document partly filled.
  if (result.ok()) {
    bool known = Settle(document.offers);
    for (const auto& campaign : document.campaigns) known = known && DaysKnown(campaign.campaignConditions);
    // One bad day refuses the whole document, not just its record; under DocumentChain::Choose
    // that means moving on to the next text.
    if (!known) result.errors.push_back("day: a day of the week is 0 (Sunday) to 6 (Saturday)");
  }
  if (!result.ok()) {
    // Only the first error is passed on, and `error` may be null.
    if (error) *error = result.errors.front();
    return std::nullopt;
  }
  FeaturesConfig config;
  config.offers = std::move(document.offers);
  config.items = std::move(document.items);
  // The assignment record may stand under either name, and "config" wins when both are present.
  // With neither, config.config keeps its default value.
  if (const auto& record = document.config ? document.config : document.Orvane_Config)
    config.config = Core::OrvaneConfig(record->ConfigurationId, record->SegmentIds, record->AbTestIds,
                                       record->CohortIds, record->CohortNames, record->VersionNumber,
                                       record->TreatmentIds);
  config.campaigns = std::move(document.campaigns);
  config.nonConsumableProductToItems = std::move(document.nonConsumableProductToItems);
  return config;
}
