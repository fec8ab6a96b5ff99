#pragma once
// The menu's entry step that reveals a newly reached chapter: the current
// chapter, taken when the step is built, gets its full-screen reveal as a
// priority popup when it asks for one and was never revealed on this account;
// the step ends when the reveal closes, at once otherwise.
#include "game/core/sequences/SequenceItem.h"

class ChapterSettings;

class ZoneUnlockedPopUpSequenceItem final : public SequenceItem {
 public:
  explicit ZoneUnlockedPopUpSequenceItem(std::string name);
  engine::Task<> StartAsync() override;

 private:
  const ChapterSettings* _chapterSettings;
};
