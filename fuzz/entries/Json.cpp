#include "engine/json/Json.h"

#include "engine/core/TypeName.h"
#include "fuzz/entries/EntryList.h"
#include "fuzz/entries/RecordRoundTrip.h"
#include "game/core/config/records/RegisteredRecords.h"

namespace fuzz {

namespace {

// As the publisher SDK's facade reads a remote-configuration item: over a new
// record, whatever the item holds.
template <class... Records>
void ReadRemoteItems(RecordList<Records...>, const engine::json::Json& document) {
  (
      [&] {
        auto item = document.find(engine::TypeName<Records>());
        if (item == document.end()) return;
        Records record{};
        (void)engine::json::Populate(*item, record);
        CheckRoundTrip(record);
      }(),
      ...);
}

}  // namespace

// The input: a remote-configuration document, an object of items by record
// name; any other JSON value only goes through the generic checks.
void Json(std::string_view input) {
  auto value = engine::json::Parse(input);
  if (!value) return;
  // The exact compact text reads back as the value it was written from.
  auto again = engine::json::Parse(engine::json::CompactText(*value));
  if (!again || *again != *value) Fail("CompactText does not read back as the value it wrote");
  if (value->is_object()) ReadRemoteItems(RegisteredRecords{}, *value);
}

}  // namespace fuzz
