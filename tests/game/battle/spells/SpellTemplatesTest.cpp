/*
 * Checks that the template data and the registered spell templates agree. It collects template
 * paths from the text of two JSON resources, then looks up, builds and destroys each one while a
 * log capture watches for errors.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/spells/SpellTemplates.h"
#include "support/EngineTest.h"

namespace {

class SpellTemplatesTest : public testing_support::EngineTest {};

// Every spell object the board's templates name (what a gear spawns, what a
// falling item leaves) is a registered template, and every spell template
// builds without an error.
TEST_F(SpellTemplatesTest, EverySpellTheBoardNamesIsRegisteredAndBuilds) {
  // Starts before registration, so errors logged there fail the test as well as those from
  // building.
  engine::LogCapture log;
  ASSERT_TRUE(SpellTemplates::RegisterAll());
  const std::string board = engine::Resources::ReadText("Board/Templates.json").value_or("");
  const std::string spells = engine::Resources::ReadText("Spells/Templates.json").value_or("");
  // Matches a whole quoted string of letters and slashes, and the group drops the quotes. A path
  // with a digit or underscore would not be collected.
  const std::regex named(R"re("((?:Spells|Bullets)/[A-Za-z/]+)")re");
  std::set<std::string> paths;
  for (const std::string* text : {&board, &spells})
    for (auto it = std::sregex_iterator(text->begin(), text->end(), named); it != std::sregex_iterator(); ++it)
      paths.insert((*it)[1]);
  // An unreadable resource becomes empty text, so without this floor the loop could pass having
  // checked nothing.
  ASSERT_GT(paths.size(), 40u);
  for (const std::string& path : paths) {
    const engine::Prefab* made = engine::Templates::Find(path);
    ASSERT_NE(made, nullptr) << path;
    engine::GameObject* copy = engine::Instantiate(*made);
    ASSERT_NE(copy, nullptr) << path;
    engine::Object::Destroy(copy);
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST_F(SpellTemplatesTest, ASpellGearNamesTheTemplateItCasts) {
  ASSERT_TRUE(SpellTemplates::RegisterAll());
  EXPECT_EQ(SpellTemplates::TemplateOfGear(ItemNames::GearArrow), "Spells/Arrow");
  EXPECT_EQ(SpellTemplates::TemplateOfGear(ItemNames::GearFire), "Spells/Fireball");
  // A gear that casts no spell gives an empty path, not an error.
  EXPECT_EQ(SpellTemplates::TemplateOfGear(ItemNames::GearCaveman), "");
}

}  // namespace
