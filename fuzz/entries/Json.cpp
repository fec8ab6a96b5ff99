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
  // Read straight from the text, a value is the tree Parse makes, and a text
  // one refuses the other refuses (Parse ends a text at a NUL byte; the reader
  // refuses whatever follows the value).
  engine::json::TextReader reader(input);
  engine::json::Json read;
  (void)engine::json::Populate(reader, read);
  if (!value && !reader.Failed()) Fail("the text reader reads a text Parse refuses");
  if (value && reader.Failed() && input.find('\0') == std::string_view::npos)
    Fail("the text reader refuses a text Parse reads");
  if (value && !reader.Failed() && read != *value) Fail("the text reader reads a text otherwise than Parse");
  if (!value) return;
  // The exact compact text reads back as the value it was written from.
  auto again = engine::json::Parse(engine::json::CompactText(*value));
  if (!again || *again != *value) Fail("CompactText does not read back as the value it wrote");
  if (value->is_object()) ReadRemoteItems(RegisteredRecords{}, *value);
}

}  // namespace fuzz
