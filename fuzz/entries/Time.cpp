#include "engine/core/Exceptions.h"
#include "engine/time/DateTime.h"
#include "fuzz/entries/EntryList.h"

namespace fuzz {

namespace {

// The round-trip text of a UTC or unspecified time reads back as that time.
void CheckRoundTrip(engine::DateTime time) {
  if (time.Kind() == engine::DateTimeKind::Local) return;  // read back through the device's offset
  const std::string text = time.ToRoundTripString();
  auto again = engine::DateTime::ParseIso(text);
  if (!again || again->Ticks() != time.Ticks() || again->Kind() != time.Kind())
    Fail("a round-trip date-time text does not read back: " + text);
}

}  // namespace

// First eight bytes: a tick count, as a time span and as a saved binary
// date-time; the rest: a date-time text.
void Time(std::string_view input) {
  Bytes bytes(input);
  const auto ticks = bytes.Take<int64_t>();
  (void)engine::TimeSpan(ticks).ToString();
  try {
    CheckRoundTrip(engine::DateTime::FromBinary(ticks));
  } catch (const engine::ArgumentException&) {
  }
  for (bool roundtripKind : {false, true})
    if (auto time = engine::DateTime::ParseIso(bytes.Rest(), roundtripKind)) CheckRoundTrip(*time);
}

}  // namespace fuzz
