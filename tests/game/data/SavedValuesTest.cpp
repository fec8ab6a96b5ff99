// Device-only values in the preferences: read once, written through when
// asked, with their change callbacks.
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "game/data/SavedValues.h"
#include "support/EngineTest.h"

namespace {

// Exercises the saved value types against the preferences. One test follows when a value is
// written: at the first read and at each assignment with write-through, otherwise only at Save.
// The other plants stored forms by hand and reads them back through new objects, so that a result
// comes from the store or the given default.
class SavedValuesTest : public testing_support::EngineTest {};

TEST_F(SavedValuesTest, AFirstReadWithWriteThroughStoresTheDefaultAndCallsBackOnce) {
  int changes = 0;
  // The first Value() stores the default 0 and counts one change; the second read adds none.
  SavedInt counter("quest.progress", 0, true, [&] { ++changes; });
  EXPECT_EQ(counter.Value(), 0);
  EXPECT_EQ(counter.Value(), 0);
  EXPECT_TRUE(engine::Preferences::HasKey("quest.progress"));
  EXPECT_EQ(changes, 1);
  counter.SetValue(4);
  EXPECT_EQ(engine::Preferences::GetInt("quest.progress"), 4);
  EXPECT_EQ(changes, 2);

  SavedInt lazy("quest.index", 3);
  lazy.SetValue(9);
  EXPECT_FALSE(engine::Preferences::HasKey("quest.index")) << "without write-through only Save writes";
  lazy.Save();
  // A new object with another default, 0, so the 9 can only come from the store.
  EXPECT_EQ(SavedInt("quest.index", 0).Value(), 9);
}

TEST_F(SavedValuesTest, EachTypeReadsItsStoredForm) {
  engine::Preferences::SetInt("flag", 2);
  // The default is true, so false shows that the stored 2 was read.
  EXPECT_FALSE(SavedBool("flag", true).Value()) << "only 1 is true";
  engine::Preferences::SetInt("flag", 1);
  EXPECT_TRUE(SavedBool("flag", false).Value());
  EXPECT_EQ(SavedBool("absent", true).ToString(), "True");
  engine::Preferences::SetFloat("ratio", 0.25f);
  EXPECT_EQ(SavedFloat("ratio", 1).Value(), 0.25f);
  EXPECT_EQ(SavedString("name", "none").Value(), "none");

  const engine::DateTime when(2026, 3, 1, 8, 30, 0, engine::DateTimeKind::Utc);
  SavedDateTime start("quest.start", when, true);
  EXPECT_EQ(start.Get(), engine::DateTime()) << "Get does not read";
  EXPECT_EQ(start.Value(), when);
  EXPECT_EQ(engine::Preferences::GetString("quest.start"), "134168274000000000");
  EXPECT_EQ(SavedDateTime("quest.start", engine::DateTime()).Value(), when);
  engine::Preferences::SetString("quest.start", "soon");
  EXPECT_EQ(SavedDateTime("quest.start", when.AddDays(1)).Value(), when.AddDays(1)) << "unreadable text: the default";
}

}  // namespace
