// The shop catalogue: flattening, sizes, item names and look-ups by store id.
#include "game/liveops/sdk/ShopCatalogue.h"

#include "engine/io/Resources.h"
#include "engine/loop/Application.h"
#include "support/EngineTest.h"

namespace {

// Writes one product with the given number of identical reward items. The extra text is put after
// the reward object, so it must begin with its own comma, as in ,"conditions":{...}.
std::string Product(const std::string& id, int items, const std::string& extra = "") {
  std::string list;
  // The comma goes before each item but the first, so 0 items give an empty list and 2 give one
  // comma.
  for (int i = 0; i < items; ++i) list += std::string(i ? "," : "") + R"({"id":"i","name":"n","quantity":1})";
  // The two store ids differ: "a" becomes "a.ios" for Apple and stays "a" for Android.
  return R"({"id":")" + id + R"(","price":{"type":"IAP","appleProductId":")" + id + R"(.ios","androidProductId":")" +
         id + R"("},"reward":{"items":[)" + list + "]}" + extra + "}";
}

// The flat list follows the sections and, within them, the written order. "ID" and "Sections" also
// show that member names are read whatever their case.
TEST(ShopCatalogue, SectionsFlattenInOrderWithTheirPositions) {
  std::string error;
  auto shop = GameShop::Read(R"({"ID":"s","Sections":[{"id":"a","purchasable":[)" + Product("a0", 1) + "," +
                                 Product("a1", 2) + R"(]},{"id":"b","purchasable":[)" + Product("b0", 3) + "," +
                                 Product("b1", 0) + "," + Product("b2", 5) + "]}]}",
                             &error);
  ASSERT_TRUE(shop) << error;
  EXPECT_EQ(shop->id, "s");
  ASSERT_EQ(shop->ShopProducts.size(), 5u);
  // The index restarts at 0 in each section, so b0 is 0 again. The size follows the number of
  // reward items: 1 is SMALL, 2 MEDIUM, 3 LARGE, and both 5 and 0 give EXTRA_LARGE.
  const struct {
    std::string id;
    int32_t index;
    Size size;
  } expected[] = {{"a0", 0, Size::SMALL},       {"a1", 1, Size::MEDIUM},     {"b0", 0, Size::LARGE},
                  {"b1", 1, Size::EXTRA_LARGE}, {"b2", 2, Size::EXTRA_LARGE}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shop->ShopProducts[i].id, expected[i].id);
    EXPECT_EQ(shop->ShopProducts[i].productIndex, expected[i].index) << expected[i].id;
    EXPECT_EQ(shop->ShopProducts[i].size, expected[i].size) << expected[i].id;
  }
  EXPECT_EQ(shop->sections[0].sectionIndex, 0);
  EXPECT_EQ(shop->sections[1].sectionIndex, 1);
  // The result points into the shop's own sections, hence the comparison of addresses; it is good
  // only as long as the shop is.
  EXPECT_EQ(shop->GetSectionByProductId("b1"), &shop->sections[1]);
  EXPECT_EQ(shop->GetSectionByProductId("zz"), nullptr);
}

// A missing list reads as an empty one, but a member of the wrong shape refuses the whole shop,
// down to a reward that is a number.
TEST(ShopCatalogue, MissingListsGiveNoProductsAndConditionsStayAsWritten) {
  std::string error;
  auto bare = GameShop::Read(R"({"id":"s","sections":[{"id":"a"}]})", &error);
  ASSERT_TRUE(bare) << error;
  EXPECT_TRUE(bare->ShopProducts.empty());
  auto none = GameShop::Read(R"({"id":"s"})", &error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->sections.empty());

  auto shop = GameShop::Read(R"({"sections":[{"purchasable":[)" + Product("a", 1) + "," +
                                 Product("b", 1, R"(,"conditions":{"purchaseLimit":2})") + "]}]}",
                             &error);
  ASSERT_TRUE(shop) << error;
  // Conditions exist only where they are written, so a caller must test them before reading
  // purchaseLimit.
  EXPECT_FALSE(shop->ShopProducts[0].conditions);
  ASSERT_TRUE(shop->ShopProducts[1].conditions);
  EXPECT_EQ(shop->ShopProducts[1].conditions->purchaseLimit, 2);

  for (const char* text : {"<html>", "[]", R"({"sections":{}})", R"({"sections":[{"purchasable":[{"reward":5}]}]})"})
    EXPECT_FALSE(GameShop::Read(text, &error)) << text;
}

// A name that starts with "OCI." is cut to the part up to the next dot and lower-cased:
// "OCI.Gems.X" gives "gems". The prefix is matched with its case, and a name without it is
// returned untouched, so "Coins" keeps its capital.
TEST(ShopCatalogue, OciNamesBecomeTheLowerCasedCurrency) {
  const struct {
    const char* name;
    const char* item;
  } cases[] = {{"OCI.Gems", "gems"}, {"OCI.Gems.X", "gems"}, {"OCI.Coins", "coins"},
               {"Coins", "Coins"},   {"OCI.", ""},           {"oci.Gems", "oci.Gems"}};
  for (const auto& c : cases) EXPECT_EQ(Shop::Data::RewardItem::ItemName(c.name), c.item) << c.name;

  std::string error;
  auto shop = GameShop::Read(
      R"({"sections":[{"purchasable":[{"id":"p","reward":{"items":[{"name":"OCI.Gems","quantity":5}]}}]}]})", &error);
  ASSERT_TRUE(shop) << error;
  // The name is converted both in the flat list and in the section's own product, so the two views
  // agree on the item.
  EXPECT_EQ(shop->ShopProducts[0].reward.items[0].name, "gems");
  EXPECT_EQ(shop->sections[0].purchasable[0].reward.items[0].name, "gems");
}

class ShopPlatformTest : public testing_support::EngineTest {};

TEST_F(ShopPlatformTest, TheStoreIdIsThatOfTheRunningPlatform) {
  // The members are in the order type, Apple id, Android id; swapping the last two would still
  // build.
  Shop::Data::Price price{"IAP", "apple.id", "android.id"};
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_EQ(price.GetProductIAPId(), "android.id");
  // A desktop player has no store id of its own and takes the Android one.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(price.GetProductIAPId(), "android.id");
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(price.GetProductIAPId(), "apple.id");
}

// Both shipped catalogues must read and give at least one product, so a file with sections but no
// purchasable entries fails here.
TEST_F(ShopPlatformTest, TheShippedCataloguesRead) {
  for (const char* path : {"LiveOps/Served/Shops/default.json", "LiveOps/BuildDefault/ShopConfig.json"}) {
    auto text = engine::Resources::ReadText(path);
    ASSERT_TRUE(text) << path;
    std::string error;
    auto shop = GameShop::Read(*text, &error);
    ASSERT_TRUE(shop) << path << ": " << error;
    EXPECT_FALSE(shop->ShopProducts.empty()) << path;
  }
}

}  // namespace
