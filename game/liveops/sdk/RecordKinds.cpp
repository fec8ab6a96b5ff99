/*
 * Scans a copy of the reader up to the first exact "type", leaving the original for ReadKind to
 * read whole.
 */
#include "game/liveops/sdk/RecordKinds.h"

namespace LiveRecords {

bool PeekType(const engine::json::TextReader& in, std::string& type) {
  engine::json::TextReader ahead = in;
  if (!ahead.EnterObject()) return false;
  std::string name;
  while (ahead.NextMember(name)) {
    if (name == "type") return ahead.TakeString(type);
    ahead.Skip();
  }
  return false;
}

}  // namespace LiveRecords
