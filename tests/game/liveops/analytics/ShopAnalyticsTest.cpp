// The shop's analytics events: their payloads in order, the session context
// a product click leaves and its blanking, and that offer tracking being off
// does not silence them.
#include "game/liveops/analytics/ShopAnalytics.h"

#include <gtest/gtest.h>

#include "engine/io/Resources.h"
#include "game/liveops/analytics/OfferAnalytics.h"
#include "game/sdk/SessionContext.h"
#include "support/CustomEvents.h"
#include "support/EngineTest.h"

namespace {

using engine::json::Json;

// Each test gets a fresh copy of the served default shop and a recorder of the events sent.
// Payloads are compared with literal ids, names and positions, so a change to that shop file, such
// as moving a product to another section, has to be followed here.
class ShopAnalyticsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    // Two failures are kept apart: value() throws when the file has no text to give, while text
    // that does not parse leaves read empty and the reason in error.
    auto read = GameShop::Read(engine::Resources::ReadText("LiveOps/Served/Shops/default.json").value(), &error);
    ASSERT_TRUE(read) << error;
    // ProductOf hands out references into this member, so it must not be assigned again while a
    // test holds one.
    shop = std::move(*read);
  }
  const Product& ProductOf(const std::string& id) const {
    for (const Product& product : shop.ShopProducts)
      if (product.id == id) return product;
    // Throwing ends the test with the id in the message. A null product would not do, since the
    // tracker accepts null and sends its fallback payload, which would hide a mistyped id.
    throw std::runtime_error("no product " + id);
  }
  // The session context as "key=value" texts, each value's type shown.
  static std::vector<std::string> Context() {
    std::vector<std::string> pairs;
    for (const auto& parameter : OrvanePimentra::SessionContextParameters()) {
      // A parameter with a list of selected events would go with those alone, so each one is
      // checked for having none.
      EXPECT_FALSE(parameter.selectedEventNames) << parameter.key << " goes with every event";
      std::string value = std::visit(
          [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The branches are chosen per type at compile time and all return text. Quotes and the
            // "int " prefix keep types apart: the string 1 would read "1" in quotes, the number
            // reads int 1, and a 64-bit number would show up as other.
            if constexpr (std::is_same_v<V, std::string>) return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, int32_t>) return "int " + std::to_string(v);
            else return "other";
          },
          parameter.value);
      pairs.push_back(parameter.key + "=" + value);
    }
    return pairs;
  }

  GameShop shop;
  testing_support::CustomEvents events;
};

TEST_F(ShopAnalyticsTest, OpeningAndClosingSendTheShopAndTheSourceItWasOpenedFrom) {
  shop.SetSource("MainMenuBtn", "Main Menu");
  AnalyticsTracker::TrackShopOpened(&shop);
  AnalyticsTracker::TrackShopClosed(&shop);
  // An empty id and name stand for no source. They also replace the ones set above, so the third
  // event shows that nothing of MainMenuBtn lingers.
  shop.SetSource("", "");
  AnalyticsTracker::TrackShopOpened(&shop);
  // A failed opening has a source but no shop to pass, so the shop's two keys are sent empty while
  // the source's keys are filled.
  AnalyticsTracker::TrackShopOpenFailed({"EventBtn", "Event"});
  // A null shop is still reported, with empty shop keys and no source keys.
  AnalyticsTracker::TrackShopClosed(nullptr);

  const std::vector<Json> sent = events.Sent();
  ASSERT_EQ(sent.size(), 5u);
  // Comparing the dumped text checks the order of the keys as well as their values, with the
  // event's name last.
  EXPECT_EQ(sent[0].dump(), R"({"shop_id":"spring_shop","shop_name":"Spring shop","shop_open_source_id":"MainMenuBtn",)"
                            R"("shop_open_source_name":"Main Menu","event":"shop_opened"})");
  EXPECT_EQ(sent[1]["event"], "shop_closed");
  EXPECT_EQ(sent[1]["shop_open_source_id"], "MainMenuBtn");
  EXPECT_EQ(sent[2].dump(), R"({"shop_id":"spring_shop","shop_name":"Spring shop","event":"shop_opened"})")
      << "no source: its two keys are left out";
  EXPECT_EQ(sent[3].dump(), R"({"shop_id":"","shop_name":"","shop_open_source_id":"EventBtn",)"
                            R"("shop_open_source_name":"Event","event":"shop_open_failed"})");
  EXPECT_EQ(sent[4].dump(), R"({"shop_id":"","shop_name":"","event":"shop_closed"})");
}

TEST_F(ShopAnalyticsTest, AProductPayloadNamesItsSectionAndPositionsAndFallsBackWithoutAShop) {
  const Product& large = ProductOf("gems_large");
  // A copy, since ProductOf returns a const reference. Only the id changes, so the name, position
  // and reward are still sent, while the section, which is looked up through the shop, falls back
  // to empty texts and -1.
  Product stranger = ProductOf("bundle_builder");
  stranger.id = "not_in_the_shop";
  Product unpriced = large;
  // The store's product id is taken from the price, so without one product_id becomes empty and
  // the other keys keep their values.
  unpriced.price.reset();
  // The two positions have different origins. The section's comes from the shop, 0 for gems, and
  // turns to -1 without one. The product's comes from the product itself, so it stays 1 without a
  // shop and is -1 only when the product is null.
  const struct {
    const char* what;
    const GameShop* shop;
    const Product* product;
    const char* expected;
  } cases[] = {
      {"in its shop", &shop, &large,
       R"({"shop_id":"spring_shop","shop_name":"Spring shop","section_id":"gems","section_name":"Gems",)"
       R"("section_position":0,"shop_product_id":"gems_large","shop_product_name":"Chest of gems",)"
       R"("product_position":1,"reward_id":"gems_large_r","reward_name":"Gems",)"
       R"("product_id":"com.brassmoor.gems.large","event":"shop_product_shown"})"},
      {"no shop", nullptr, &large,
       R"({"shop_id":"","shop_name":"","section_id":"","section_name":"","section_position":-1,)"
       R"("shop_product_id":"gems_large","shop_product_name":"Chest of gems","product_position":1,)"
       R"("reward_id":"gems_large_r","reward_name":"Gems","product_id":"com.brassmoor.gems.large",)"
       R"("event":"shop_product_shown"})"},
      {"a product the shop does not hold", &shop, &stranger,
       R"({"shop_id":"spring_shop","shop_name":"Spring shop","section_id":"","section_name":"",)"
       R"("section_position":-1,"shop_product_id":"not_in_the_shop","shop_product_name":"Builder bundle",)"
       R"("product_position":1,"reward_id":"bundle_builder_r","reward_name":"Builder",)"
       R"("product_id":"com.brassmoor.bundle.builder","event":"shop_product_shown"})"},
      {"no price", &shop, &unpriced,
       R"({"shop_id":"spring_shop","shop_name":"Spring shop","section_id":"gems","section_name":"Gems",)"
       R"("section_position":0,"shop_product_id":"gems_large","shop_product_name":"Chest of gems",)"
       R"("product_position":1,"reward_id":"gems_large_r","reward_name":"Gems","product_id":"",)"
       R"("event":"shop_product_shown"})"},
      {"neither", nullptr, nullptr,
       R"({"shop_id":"","shop_name":"","section_id":"","section_name":"","section_position":-1,)"
       R"("shop_product_id":"","shop_product_name":"","product_position":-1,"reward_id":"","reward_name":"",)"
       R"("product_id":"","event":"shop_product_shown"})"},
  };
  for (const auto& c : cases) {
    AnalyticsTracker::TrackShopProductShown(c.shop, c.product);
    // Reading also empties the recorder, which is why every round expects exactly one event rather
    // than a growing list.
    const std::vector<Json> sent = events.Sent();
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0].dump(), c.expected) << c.what;
  }
  // Checked after all five rounds, so neither a full payload nor a fallback one may have left a
  // parameter behind.
  EXPECT_TRUE(OrvanePimentra::SessionContextParameters().empty()) << "being shown sets no context";
}

TEST_F(ShopAnalyticsTest, AClickLeavesTheProductAsSessionContextUntilItIsBlanked) {
  // A click does two things: it sends the event and stores the product's keys as session
  // parameters.
  AnalyticsTracker::TrackShopProductClicked(&shop, &ProductOf("bundle_builder"));
  const std::vector<Json> sent = events.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["event"], "shop_product_clicked");
  EXPECT_EQ(sent[0]["section_position"], 1);
  // The whole list is compared, which fixes the order, the types and the number of pairs. They are
  // the payload's keys without the event's name, and both positions stay numbers.
  EXPECT_EQ(Context(), (std::vector<std::string>{
                           R"(shop_id="spring_shop")", R"(shop_name="Spring shop")", R"(section_id="bundles")",
                           R"(section_name="Bundles")", "section_position=int 1",
                           R"(shop_product_id="bundle_builder")", R"(shop_product_name="Builder bundle")",
                           "product_position=int 1", R"(reward_id="bundle_builder_r")", R"(reward_name="Builder")",
                           R"(product_id="com.brassmoor.bundle.builder")"}));

  // This product differs from the first in section and position, so a pair left over from the
  // first click would be seen.
  AnalyticsTracker::TrackShopProductClicked(&shop, &ProductOf("gems_small"));
  EXPECT_EQ(events.Count("shop_product_clicked"), 1u);
  // Indexes follow the order of the list above: 2 is the section's id and 7 the product's
  // position.
  EXPECT_EQ(Context().at(2), R"(section_id="gems")") << "the next click replaces every pair";
  EXPECT_EQ(Context().at(7), "product_position=int 0");

  // Despite its name the call keeps the eleven keys and overwrites their values: texts become
  // empty and positions -1, the same values a payload has with neither shop nor product.
  AnalyticsTracker::RemoveIAPContextParameters();
  EXPECT_TRUE(events.Sent().empty()) << "blanking sends nothing";
  EXPECT_EQ(Context(), (std::vector<std::string>{
                           R"(shop_id="")", R"(shop_name="")", R"(section_id="")", R"(section_name="")",
                           "section_position=int -1", R"(shop_product_id="")", R"(shop_product_name="")",
                           "product_position=int -1", R"(reward_id="")", R"(reward_name="")", R"(product_id="")"}))
      << "the keys stay, blanked";
}

TEST_F(ShopAnalyticsTest, OfferTrackingBeingOffDoesNotSilenceTheShop) {
  AnalyticsTracker::SetOfferTrackingEnabled(false);
  // This event is the control. If the switch had no effect, its name would come first in the list
  // below and the comparison would fail.
  AnalyticsTracker::TrackOfferBadgeShown("o1", "Welcome", nullptr);
  AnalyticsTracker::TrackShopOpened(&shop);
  AnalyticsTracker::TrackShopProductShown(&shop, &ProductOf("gems_small"));
  AnalyticsTracker::TrackShopProductClicked(&shop, &ProductOf("gems_small"));
  AnalyticsTracker::TrackShopClosed(&shop);
  std::vector<std::string> names;
  for (const Json& event : events.Sent()) names.push_back(event["event"]);
  // Order matters here too: the names must come out as the four shop calls were made.
  EXPECT_EQ(names, (std::vector<std::string>{"shop_opened", "shop_product_shown", "shop_product_clicked", "shop_closed"}));
}

}  // namespace
