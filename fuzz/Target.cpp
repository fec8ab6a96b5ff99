// The libFuzzer program: BRASSMOOR_FUZZ_TARGET names the entry it drives
// (fuzz/run sets it; to replay a finding by hand:
// BRASSMOOR_FUZZ_TARGET=json build-fuzz/brassmoor-fuzz crash-file).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/Entries.h"

namespace {
fuzz::Entry entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("BRASSMOOR_FUZZ_TARGET");
  const fuzz::Target* target = name ? fuzz::FindTarget(name) : nullptr;
  if (!target) {
    std::fprintf(stderr, "BRASSMOOR_FUZZ_TARGET must name one of:");
    for (const fuzz::Target& t : fuzz::Targets())
      std::fprintf(stderr, " %.*s", static_cast<int>(t.name.size()), t.name.data());
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  entry = target->entry;
  fuzz::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  entry({reinterpret_cast<const char*>(data), size});
  return 0;
}
