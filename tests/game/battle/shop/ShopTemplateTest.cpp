/*
 * Checks how a shop's figures are read from template JSON and copied onto a shop controller. Load
 * is tried on the shipped templates, while Read takes the text directly, so broken input can be
 * fed in without touching an asset. Unusable figures are replaced by built-in ones and reported as
 * errors, which the second test counts.
 */
#include "game/battle/shop/ShopTemplate.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "support/EngineTest.h"

namespace {

class ShopTemplateTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The fallback cases log errors on purpose; they are counted through a LogCapture and need no
    // console.
    engine::Log::SetConsoleEnabled(false);
  }
};

TEST_F(ShopTemplateTest, TheShippedTemplatesCarryTheShopsFiguresOntoTheShop) {
  const ShopTemplate regular = ShopTemplate::Load("Regular");
  EXPECT_FALSE(regular.isPremiumShop);
  EXPECT_EQ(regular.rerollCost, 10);
  EXPECT_FLOAT_EQ(regular.uninteractableDuration, 0.5f);
  EXPECT_EQ(regular.slotCount, 3);
  EXPECT_FALSE(regular.premiumIncomeGear.empty());
  EXPECT_TRUE(ShopTemplate::Load("Premium").isPremiumShop);

  auto* shop = engine::GameObject::Create("Shop")->AddComponent<PurchaseShopController>();
  ShopTemplate figures = regular;
  // 7 and 2 differ from the shipped 10 and 0.5, so finding them on the shop proves that ApplyTo
  // wrote them.
  figures.rerollCost = 7;
  figures.uninteractableDuration = 2;
  figures.ApplyTo(*shop);
  EXPECT_EQ(shop->rerollCost, 7);
  EXPECT_FLOAT_EQ(shop->uninteractableDuration, 2);
  EXPECT_EQ(shop->premiumIncomeGear, regular.premiumIncomeGear);
}

TEST_F(ShopTemplateTest, UnreadableMissingOrOutOfRangeFiguresFallBackToTheBuiltInOnes) {
  struct Case {
    const char* what;
    // No value means that there was no asset at all, as opposed to text that is there but cannot
    // be used.
    std::optional<std::string> text;
    int32_t rerollCost;
    float delay;
    int32_t slots;
    // Input that yields no template costs one error, while bad figures cost one each: -5, -1 and a
    // slot count of 0 make 3. A cost or delay of 0 is valid and logs nothing.
    size_t errors;
  };
  const Case cases[] = {
      {"no asset", std::nullopt, 10, 0.5f, 3, 1},
      {"not JSON", std::string("{\"Templates\": [oops"), 10, 0.5f, 3, 1},
      {"no such template", std::string(R"({"Templates": [{"Name": "Other", "rerollCost": 3}]})"), 10, 0.5f, 3, 1},
      {"bad figures", std::string(R"({"Templates": [{"Name": "Regular", "rerollCost": -5,
          "uninteractableDuration": -1, "slotCount": 0}]})"), 10, 0.5f, 3, 3},
      {"good figures", std::string(R"({"Templates": [{"Name": "Regular", "rerollCost": 0,
          "uninteractableDuration": 0, "slotCount": 4}]})"), 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const ShopTemplate read = ShopTemplate::Read(c.text, "Regular", "Test/ShopTemplates");
    // The requested name is kept even when nothing could be read.
    EXPECT_EQ(read.Name, "Regular") << c.what;
    EXPECT_EQ(read.rerollCost, c.rerollCost) << c.what;
    EXPECT_FLOAT_EQ(read.uninteractableDuration, c.delay) << c.what;
    EXPECT_EQ(read.slotCount, c.slots) << c.what;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.what;
  }
}

}  // namespace
