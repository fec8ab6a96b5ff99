// The sacrifice screen's live preview: the experience bar fills at its pace
// within a level, pulses and raises an event at each level crossed, drains
// back across a level, and stops at the rank's maximum.
#include <gtest/gtest.h>

#include "game/core/localization/Localization.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/GearPreview.h"
#include "game/meta/collection/views/XpBar.h"

namespace {

using namespace collection_test;
using Items::GearPreview;

class GearPreviewTest : public DeckTabTest {
 protected:
  // One rank whose levels cost 100, 200, 400 and 800 up to its maximum of 5.
  void BeforeBoot() override { settings.Infos = Table(Rarity({5}, 100, 1000, 100, 800, 600), 1); }
  GearPreview& PreviewOf(const GearService::GearPtr& gear) {
    OpenTab();
    Items::UI::UpgradeScreen* screen = tab->OpenUpgradeScreen();
    EXPECT_TRUE(screen);
    GearPreview& preview = *screen->_preview;
    preview.Initialize(gear);
    ups = downs = 0;
    subscriptions.push_back(preview.onLevelup.Subscribe([this] { ++ups; }));
    subscriptions.push_back(preview.onLeveldown.Subscribe([this] { ++downs; }));
    return preview;
  }
  static Items::XpBar& Bar(GearPreview& preview) { return *preview._gearView->XpBar; }
  // Frames until the bar stops, counting its pulses up (a grown root) on the way.
  int RunCountingPulses(GearPreview& preview, int frames) {
    int pulses = 0;
    bool grown = false;
    for (int i = 0; i < frames; ++i) {
      Frame();
      const bool now = Bar(preview).Root->LocalScale().x > 1.05f;
      if (now && !grown) ++pulses;
      grown = now;
    }
    return pulses;
  }
  int ups = 0, downs = 0;
};

TEST_F(GearPreviewTest, WithinALevelTheBarFillsForItsShareOfTheFillDuration) {
  GearPreview& preview = PreviewOf(Own(ItemNames::GearArrow));
  preview.PreviewLevelup(50);  // half of the 100 that level 1 needs: half a second
  Frames(24);
  EXPECT_LT(Bar(preview).Fillamount(), 0.5f) << "still filling at 0.4 s";
  Frames(8);
  EXPECT_FLOAT_EQ(Bar(preview).Fillamount(), 0.5f);
  EXPECT_EQ(Bar(preview).Xp->GetText(), "50/100");
  EXPECT_EQ(Bar(preview).PendingXP->GetText(), "(+50)");
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(preview.PreviewLevel(), 1);
}

TEST_F(GearPreviewTest, CrossingTwoLevelsPulsesTwiceAndEndsWithTheLastLevelsRemainder) {
  auto gear = Own(ItemNames::GearArrow);
  GearPreview& preview = PreviewOf(gear);
  preview.PreviewLevelup(350);  // 100 and 200 to level 3, then 50 of its 400
  EXPECT_EQ(preview.PreviewLevel(), 3);
  EXPECT_EQ(RunCountingPulses(preview, 180), 2);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(Bar(preview).Xp->GetText(), "50/400");
  EXPECT_FLOAT_EQ(Bar(preview).Fillamount(), 0.125f);
  EXPECT_EQ(Bar(preview).PendingXP->GetText(), "(+350)");
  EXPECT_NE(preview._gearView->Level->_modifierTxt->GetText().find("+2"), std::string::npos);

  // Back below a level boundary: one pulse down, then the lower level's bar.
  preview.PreviewLevelup(50);
  Frames(120);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(Bar(preview).Xp->GetText(), "50/100");
  EXPECT_FLOAT_EQ(Bar(preview).Fillamount(), 0.5f);
  EXPECT_EQ(gear->Level(), 1) << "a preview changes nothing";
}

TEST_F(GearPreviewTest, ATotalReachingTheMaximumEndsOnTheMaximumsText) {
  GearPreview& preview = PreviewOf(Own(ItemNames::GearArrow));
  preview.PreviewLevelup(5000);
  Frames(300);
  EXPECT_EQ(ups, 4);
  EXPECT_EQ(Bar(preview).Xp->GetText(), Orvane::Distribution::Localization::GetTranslation("l_max_level"));
  EXPECT_FLOAT_EQ(Bar(preview).Fillamount(), 1);
}

TEST_F(GearPreviewTest, ANewTotalCutsTheRunningAnimationShortAndStartsFromTheLastTotal) {
  GearPreview& preview = PreviewOf(Own(ItemNames::GearArrow));
  preview.PreviewLevelup(350);
  Frames(5);
  preview.PreviewLevelup(400);  // from 350: 50 more of level 3's 400
  Frames(60);
  EXPECT_EQ(Bar(preview).Xp->GetText(), "100/400");
  EXPECT_EQ(Bar(preview).PendingXP->GetText(), "(+400)");
}

}  // namespace
