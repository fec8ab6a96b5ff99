/*
 * Converts the flat level counter to cycle, chapter and level, and back, by walking the chapter
 * list and adding up level counts. Locate does the forward walk and divides by the total, so its
 * callers first rule out negative indices and a progression without levels. The static Retrieve
 * functions ask Current(), a slot that is filled on first use, replaced by SetCurrent and emptied
 * by an engine reset.
 */
#include "game/items/chapters/ChaptersProgressionSettings.h"

#include <algorithm>
#include <optional>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace {

std::optional<ChaptersProgressionSettings>& CurrentSlot() {
  static std::optional<ChaptersProgressionSettings> current;
  // Initialising this static registers the reset hook exactly once, on the first access to the
  // slot. After a reset the slot is empty, so the next Current() loads the asset again.
  static const bool hooked = (engine::AddResetHook([] { current.reset(); }), true);
  (void)hooked;
  return current;
}

}  // namespace

ChaptersProgressionSettings ChaptersProgressionSettings::FromText(std::string_view text) {
  ChaptersProgressionSettings settings;
  std::string error;
  auto json = engine::json::Parse(text, &error);
  if (!json) {
    engine::Log::Error("Failed to read the chapter progression: " + error);
    return settings;
  }
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "ChaptersProgressionSettings";
  engine::json::Populate(*json, settings, options);
  return settings;
}

ChaptersProgressionSettings ChaptersProgressionSettings::LoadAsset(const std::string& path) {
  auto text = engine::Resources::ReadText(path);
  return text ? FromText(*text) : ChaptersProgressionSettings{};
}

// The reference points into the slot: SetCurrent changes the object behind it and a reset destroys
// it, so it should not be kept across either.
const ChaptersProgressionSettings& ChaptersProgressionSettings::Current() {
  if (!CurrentSlot()) CurrentSlot() = LoadAsset();
  return *CurrentSlot();
}

void ChaptersProgressionSettings::SetCurrent(ChaptersProgressionSettings progression) {
  CurrentSlot() = std::move(progression);
}

bool ChaptersProgressionSettings::TryGetChapterSettings(int32_t index, const ChapterSettings*& settings) const {
  // The output is written on failure too, as null. On success it points into the chapters vector
  // and lasts only as long as that vector is left unchanged.
  settings = index >= 0 && index < TotalChapters() ? &chapters[static_cast<size_t>(index)] : nullptr;
  return settings != nullptr;
}

int32_t ChaptersProgressionSettings::TotalLevels() const {
  int32_t total = 0;
  for (const ChapterSettings& chapter : chapters) total += chapter.LevelCount();
  return total;
}

int32_t ChaptersProgressionSettings::ChapterLevelCount(int32_t flatIndex) const {
  const ChapterSettings* chapter = nullptr;
  return TryGetChapterSettings(ChapterAndLevelFrom(flatIndex).first, chapter) ? chapter->LevelCount() : 0;
}

int32_t ChaptersProgressionSettings::TryGetIndexForLevel(const std::string& level) const {
  int32_t start = 0;
  for (const ChapterSettings& chapter : chapters) {
    auto found = std::find(chapter.Levels.begin(), chapter.Levels.end(), level);
    // With chapters of 3 and 5 levels, the second level of the second chapter gives 3 + 1 = 4.
    if (found != chapter.Levels.end()) return start + static_cast<int32_t>(found - chapter.Levels.begin());
    start += chapter.LevelCount();
  }
  return -1;
}

int32_t ChaptersProgressionSettings::GetIndexForChapter(int32_t chapter, int32_t level) const {
  if (chapter >= TotalChapters()) return TotalLevels();
  int32_t start = 0;
  for (int32_t c = 0; c < chapter; ++c) start += chapters[static_cast<size_t>(c)].LevelCount();
  return start + level;
}

ChaptersProgressionSettings::Position ChaptersProgressionSettings::Locate(int32_t flatIndex) const {
  int32_t total = TotalLevels();
  // With chapters of 3 and 5 levels, index 13 gives cycle 13 / 8 = 1 and rest 5. The first chapter
  // takes 3 off the rest, and 2 is below 5, so the result is chapter 1, level 2. The strict
  // comparison steps over chapters that have no levels.
  Position position{flatIndex / total, 0, flatIndex % total};
  for (const ChapterSettings& chapter : chapters) {
    if (position.level < chapter.LevelCount()) return position;
    position.level -= chapter.LevelCount();
    ++position.chapter;
  }
  return position;  // unreachable: the rest is below the total
}

int32_t ChaptersProgressionSettings::GetWorldIndexForLevel(int32_t flatIndex) const {
  if (flatIndex < 0 || TotalLevels() == 0) return 0;
  Position position = Locate(flatIndex);
  // In the example of index 13 over two chapters this is 1 * 2 + 1 = 3.
  return position.cycle * TotalChapters() + position.chapter;
}

int32_t ChaptersProgressionSettings::GetLevelIndexForLevel(int32_t flatIndex) const {
  if (flatIndex < 0 || TotalLevels() == 0) return 0;
  return Locate(flatIndex).level;
}

std::pair<int32_t, int32_t> ChaptersProgressionSettings::ChapterAndLevelFrom(int32_t flatIndex) const {
  if (TotalLevels() == 0) return {0, 0};
  // Negative indices count as the first level. The cycle is dropped, so with 8 levels in total the
  // indices 5 and 13 give the same pair.
  Position position = Locate(std::max(flatIndex, 0));
  return {position.chapter, position.level};
}

std::pair<int32_t, int32_t> ChaptersProgressionSettings::RetrieveChapterAndLevelFrom(int32_t flatIndex) {
  return Current().ChapterAndLevelFrom(flatIndex);
}

int32_t ChaptersProgressionSettings::RetrieveChapterValue(int32_t flatIndex) {
  return Current().GetWorldIndexForLevel(flatIndex);
}
