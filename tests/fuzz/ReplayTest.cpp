// Every committed seed and regression input of every fuzz target, through the
// entry the fuzzer calls: a crash, an abort on a broken invariant or (in the
// sanitizer build) undefined behaviour fails the target's case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "fuzz/Entries.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const fuzz::Target& target : fuzz::Targets()) names.emplace_back(target.name);
  return names;
}

// The files of one input folder, by name (a failure names its file).
std::vector<fs::path> Inputs(const std::string& kind, const std::string& target) {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(BRASSMOOR_FUZZ_DIR) / kind / target;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EverySeedAndRegressionInputIsReadSafely) {
  const fuzz::Target* target = fuzz::FindTarget(GetParam());
  ASSERT_NE(target, nullptr);
  fuzz::Prepare();
  const auto seeds = Inputs("seeds", GetParam());
  EXPECT_FALSE(seeds.empty()) << "a fuzz target without seeds under fuzz/seeds/" << GetParam();
  for (const auto& kind : {"seeds", "regressions"}) {
    for (const fs::path& file : Inputs(kind, GetParam())) {
      SCOPED_TRACE(file.string());
      auto bytes = engine::File::ReadAllText(file.string());
      ASSERT_TRUE(bytes.has_value());
      target->entry(*bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
