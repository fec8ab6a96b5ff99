/*
 * Gives saved records their shared behaviour: queuing through a callback, first-time defaults, and
 * the trip to and from JSON text. The derived type supplies the member reading and writing, while
 * this base carries unlisted members across a load and the next save.
 */
#include "game/data/ServerBaseData.h"

void ServerBaseData::Save() {
  if (OnSave) OnSave(*this);
}

void ServerBaseData::OnLoaded() {
  // `_hasBeenInitializedFromDefault` is set by Init alone, so a record merely read from a store is
  // not queued again.
  if (_hasBeenInitializedFromDefault) Save();
}

// Records tie unless their type overrides this.
int32_t ServerBaseData::CompareTo(const ServerBaseData&) const { return 0; }

void ServerBaseData::Init() {
  InitFromDefaults();
  _hasBeenInitializedFromDefault = true;
}

engine::json::Json ServerBaseData::ToJson() const {
  engine::json::Json out = WriteMembers();
  for (auto it = _unknownMembers.begin(); it != _unknownMembers.end(); ++it) out[it.key()] = it.value();
  return out;
}

std::string ServerBaseData::ToJsonText() const { return engine::json::CompactText(ToJson()); }

bool ServerBaseData::PopulateFromText(std::string_view text, std::string* error) {
  std::string parseError;
  auto parsed = engine::json::Parse(text, &parseError);
  // Returns before anything is touched, so a failed parse leaves the record as it was.
  if (!parsed || !parsed->is_object()) {
    if (error) *error = parsed ? "the text is not a JSON object" : parseError;
    return false;
  }
  engine::json::ReadResult read = ReadMembers(*parsed);
  _unknownMembers = UnknownMembers(*parsed);
  AfterRead();
  if (error) {
    error->clear();
    for (const std::string& e : read.errors) *error += (error->empty() ? "" : "; ") + e;
  }
  // Wrong-typed members still count as success: callers that care must look at `error`, where the
  // messages are joined with "; ".
  return true;
}
