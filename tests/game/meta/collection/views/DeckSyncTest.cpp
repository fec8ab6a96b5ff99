// The deck tab signed in to a real game server: a change made in the tab or
// its upgrade screen is on the device at the next flush, and counts as synced
// (no longer marked unsent) only once the server has acknowledged it, when the
// server's copy holds it too.
#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "game/data/CairnServer.h"
#include "game/data/TrustedTime.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/server/transport/Base64.h"
#include "gameserver/support/TestServer.h"

namespace {

using namespace collection_test;
using Items::DeckScreen;

class DeckSyncTest : public DeckTabTest, public ::testing::WithParamInterface<gameserver::testing::Backend> {
 protected:
  void BeforeBoot() override {
    game = std::make_unique<gameserver::testing::TestServer>(GetParam());
    BRASSMOOR_REQUIRE_SERVER(game);
    CairnServer::Configure(
        CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(), game->GetSettings().serverKey});
    // Signed in and loaded before the context starts, which then finds it ready.
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    auto init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(cairn->Server().IsUserAuthenticated());
    // The test clock's calendar starts on its own fixed day, far from the
    // server's: the server's time, which a frame that moves the clock asks
    // for, is taken before anything is pushed, so that the push cool-down
    // counts on one clock throughout.
    Frame();
    ASSERT_TRUE(PumpUntil([] { return TrustedTime::Trusted(); }));
  }
  void TearDown() override {
    DeckTabTest::TearDown();
    game.reset();
    CairnServer::Configure(std::nullopt);
  }

  // The flush of the frame loop without a push: the files are on the device.
  void SaveOnDevice() {
    cairn->Data()->SavePendingData(false);
    CairnStorage::WaitForLocalWrites();
  }
  // A forced push, waited for until the server has answered it.
  void Sync() {
    cairn->SavePendingData();
    CairnStorage::WaitForLocalWrites();
    ASSERT_TRUE(PumpUntil([&] { return cairn->IsSyncSettled(); }));
  }
  bool Unsent(const char* key) { return cairn->Data()->Storage().IsUnacknowledged(key); }
  // The record as the device's file holds it.
  std::string OnDevice(const char* key) {
    return Cairn::Base64::Decode(
               engine::File::ReadAllText(cairn->Data()->Storage().GetFilePath(key)).value_or(""))
        .value_or("");
  }
  // The record as the server holds it, read through the session's own client.
  std::string OnServer(const char* key) {
    CairnHttp::ReadStorageObjectsRequest read;
    read.ObjectIds->push_back({std::string(CairnStorage::CollectionName), std::string(key), cairn->UserId()});
    auto task = cairn->Server().Client()->ReadStorageObjectsAsync(read);
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    for (const auto& object : *task.Result().Objects) return object.Value.value_or("");
    return "";
  }
  using DeckTabTest::CardOf;
  Items::GearView* CardOf(DeckScreen& deck, const GearService::GearPtr& gear) {
    Items::GearView* view = deck.GetGearView(gear);
    EXPECT_TRUE(view) << "no card for " << gear->GearSettings->ID;
    return view;
  }

  std::unique_ptr<gameserver::testing::TestServer> game;
};

TEST_P(DeckSyncTest, AnEquipIsSyncedOnlyOnceTheServerHasAcknowledgedIt) {
  auto arrow = Own(ItemNames::GearArrow);
  Sync();
  ASSERT_FALSE(Unsent("GearData"));
  DeckScreen& deck = OpenTab();
  deck.OnGearSelected(*CardOf(deck, arrow), arrow);
  deck.EquipGear(true);
  ASSERT_TRUE(arrow->IsEquipped());
  const std::string slots = R"("Slots":[0,)";

  SaveOnDevice();
  EXPECT_NE(OnDevice("GearData").find(slots), std::string::npos) << OnDevice("GearData");
  EXPECT_TRUE(Unsent("GearData")) << "saved on the device is not synced";
  Frames(CairnManager::FramesBetweenFlushes, 0);  // the frame loop's own flush, inside the push cool-down
  ASSERT_TRUE(PumpUntil([&] { return cairn->IsSyncSettled(); }));
  EXPECT_EQ(OnServer("GearData").find(slots), std::string::npos) << "the server has not seen it yet";

  Sync();
  EXPECT_FALSE(Unsent("GearData"));
  EXPECT_EQ(OnServer("GearData"), OnDevice("GearData"));
}

// A break changes two records (the collection and the experience balance):
// once the server has acknowledged them, its copies are the device's.
TEST_P(DeckSyncTest, ABreakIsSyncedInBothOfItsRecords) {
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  for (int i = 0; i < 8; ++i) Deck().Equip(Own(ItemNames::GearArrow));
  auto spare = Own(ItemNames::GearBone);
  Sync();
  DeckScreen& deck = OpenTab();
  deck.OnGearSelected(*CardOf(deck, spare), spare);
  deck.BreakGear(true);
  Frame();
  auto* popup = Active<Items::BreakGearPopup>();
  ASSERT_TRUE(popup);
  popup->Break();
  Frame();
  ASSERT_GT(currencies->GetBalance(ItemNames::Gxp), 0);

  Sync();
  for (const char* key : {"GearData", "CurrencySave"}) {
    EXPECT_FALSE(Unsent(key)) << key;
    EXPECT_EQ(OnServer(key), OnDevice(key)) << key;
  }
  EXPECT_NE(OnServer("CurrencySave").find(R"("Gxp":{"Amount":)"), std::string::npos) << OnServer("CurrencySave");
  EXPECT_EQ(OnServer("GearData").find(R"("Id":)" + std::to_string(static_cast<int>(ItemNames::GearBone)) + ","),
            std::string::npos)
      << "the bone is gone on the server too";
}

// A feed raises one gear, removes the gears it ate and spends coins: the
// server ends up with the device's collection and balance.
TEST_P(DeckSyncTest, AFeedIsSyncedInTheCollectionAndTheBalance) {
  auto gear = Own(ItemNames::GearArrow);
  auto food = Own(ItemNames::GearBone);
  FillDeck();
  currencies->GetCurrency(ItemNames::BlueCoins).Add(1e6);
  Sync();
  ASSERT_FALSE(Unsent("GearData"));
  const std::string before = OnServer("CurrencySave");
  Items::UI::LevelupModule& module = Levelup(Upgrade(gear));
  module.OnGearSelected(food, CardOf(module, food));
  module._purchaseButton->Purchase();
  Frames(3);
  ASSERT_GT(gear->Level(), 1);
  ASSERT_EQ(gears->Inventory().IndexOf(food), -1);

  SaveOnDevice();
  EXPECT_TRUE(Unsent("GearData")) << "saved on the device is not synced";
  EXPECT_TRUE(Unsent("CurrencySave"));
  EXPECT_EQ(OnServer("CurrencySave"), before) << "the server has not seen it yet";

  Sync();
  for (const char* key : {"GearData", "CurrencySave"}) {
    EXPECT_FALSE(Unsent(key)) << key;
    EXPECT_EQ(OnServer(key), OnDevice(key)) << key;
  }
  EXPECT_NE(OnServer("CurrencySave"), before) << "the price is paid on the server too";
  EXPECT_EQ(OnServer("GearData").find(R"("Id":)" + std::to_string(static_cast<int>(ItemNames::GearBone)) + ","),
            std::string::npos)
      << "the fed bone is gone on the server too";
  EXPECT_NE(OnServer("GearData").find(R"("Level":)" + std::to_string(gear->Level())), std::string::npos)
      << OnServer("GearData");
}

INSTANTIATE_TEST_SUITE_P(Backends, DeckSyncTest,
                         ::testing::Values(gameserver::testing::Backend::Sqlite,
                                           gameserver::testing::Backend::Postgres),
                         gameserver::testing::BackendName);

}  // namespace
