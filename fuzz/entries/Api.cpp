#include <type_traits>

#include "fuzz/entries/EntryList.h"
#include "fuzz/entries/RecordRoundTrip.h"
#include "game/server/endpoints/Endpoints.h"
#include "game/server/records/ApiJson.h"
#include "game/server/transport/FreeFormJson.h"

namespace fuzz {

namespace {

// The record's wire text, read back under the wire rules.
template <class T>
std::string ReadBack(const std::string& written) {
  T again{};
  auto result = CairnHttp::ApiJson::Read(written, again);
  if (!result) Fail(engine::TypeName<T>() + " does not read its own wire text: " + result.errors.front());
  return CairnHttp::ApiJson::Write(again);
}

// A record read under the wire rules writes a text that reads back to itself
// after at most one round: a member that is none is left out, so where the
// empty record's member is a value (a list that is null in the answer) it
// reads back as that value.
template <class T>
void ReadWire(std::string_view text) {
  T record{};
  if (!CairnHttp::ApiJson::Read(text, record)) return;
  const std::string settled = ReadBack<T>(CairnHttp::ApiJson::Write(record));
  if (ReadBack<T>(settled) != settled) Fail(engine::TypeName<T>() + " reads its wire text differently");
}

// The client reads the answer; the server reads the request.
template <auto& Operation>
void ReadOperation(std::string_view text) {
  using Op = std::remove_cvref_t<decltype(Operation)>;
  ReadWire<typename Op::Response>(text);
  ReadWire<typename Op::Request>(text);
}

struct Operation {
  std::string_view name;
  void (*read)(std::string_view body);
};
#define FUZZ_OPERATION(name) {#name, &ReadOperation<Cairn::Endpoints::name>},
constexpr Operation kOperations[] = {CAIRN_OPERATIONS(FUZZ_OPERATION, FUZZ_OPERATION, FUZZ_OPERATION)};
#undef FUZZ_OPERATION

// A refused answer's body: free-form JSON boxed into the error's data.
void ReadErrorBody(std::string_view text) {
  auto json = Cairn::FreeFormJson::Read(text);
  if (json) (void)Cairn::FreeFormJson::ToValue(*json);
}

}  // namespace

// The first line: "error" for a refused answer's body, else the operation
// whose records read the body (a name that is none picks one by its length);
// the rest: the body.
void Api(std::string_view input) {
  const size_t end = input.find('\n');
  const std::string_view name = input.substr(0, end);
  const std::string_view body = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  if (name == "error") return ReadErrorBody(body);
  for (const Operation& operation : kOperations)
    if (operation.name == name) return operation.read(body);
  kOperations[name.size() % std::size(kOperations)].read(body);
}

}  // namespace fuzz
