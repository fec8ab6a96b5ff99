/*
 * Checks that a tap on a label opens the link under it, and only an https one. The tap travels
 * through the event system to the opener, which finds the link from the position and the text
 * layout; the last opened URL and the log show the outcome. The last test calls the link finder
 * directly.
 */
#include "game/ui/widgets/HyperLinkOpener.h"

#include "engine/loop/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/widgets/RichTextLinks.h"

namespace {

using engine::LogLevel;
using engine::Vector2;

// A 400 x 100 label centred on the screen: its top-left corner is at (300, 1050)
// and, at font size 20, each character is 10 wide and each line 20 tall.
class HyperLinkOpenerTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::GameObject* go = Box("Terms", &canvasObject->GetTransform(), {}, {400, 100});
    label = go->AddComponent<engine::Text>();
    label->fontSize = 20;
    // Without its tags the first line reads "Read terms or this": the https link covers columns 5
    // to 9, the other one 14 to 17.
    label->SetText("Read <link=\"https://brassmoor.example/terms\">terms</link> or <link='javascript:run()'>"
                   "this</link>\n<b>bold</b>");
    go->AddComponent<HyperLinkOpener>();
  }
  // Taps the character at (column, line).
  void TapCharacter(int column, int line) {
    engine::EventSystem::Tap({300 + 10.0f * column + 5, 1050 - 20.0f * line - 10});
    Frame();
  }

  engine::Text* label = nullptr;
};

TEST_F(HyperLinkOpenerTest, OpensTheHttpsLinkUnderTheClick) {
  TapCharacter(7, 0);
  EXPECT_EQ(engine::Application::lastOpenedURL(), "https://brassmoor.example/terms");
}

TEST_F(HyperLinkOpenerTest, ClicksBesideTheLinksOpenNothing) {
  for (auto [column, line] : {std::pair{2, 0}, {11, 0}, {1, 1}, {30, 0}, {7, 3}}) TapCharacter(column, line);
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(HyperLinkOpenerTest, ALinkThatIsNotHttpsIsLoggedAndNotOpened) {
  TapCharacter(15, 0);
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "only https links are opened; ignored \"javascript:run()\""));
}

TEST(RichTextLinksTest, TagsTakeNoRoomAndTheInnermostLinkWins) {
  // The visible text is abcd, one letter per column. Once the inner link closes, the outer one
  // applies again, so d belongs to it.
  const std::string text = "<b>a</b><link=outer>b<link=\"inner\">c</link>d</link>";
  auto at = [&](int column) { return RichTextLinks::FindLinkAt(text, 20, {10.0f * column + 1, 1}); };
  EXPECT_EQ(at(0), std::nullopt);
  EXPECT_EQ(at(1), "outer");
  EXPECT_EQ(at(2), "inner");
  EXPECT_EQ(at(3), "outer");
  EXPECT_EQ(at(4), std::nullopt);
  EXPECT_EQ(RichTextLinks::FindLinkAt(text, 0, {11, 1}), std::nullopt) << "no font size: no layout";
}

}  // namespace
