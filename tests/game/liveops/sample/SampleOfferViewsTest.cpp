// The sample offer screens on the served document: the single-offer popup,
// the price button, the set popup with its buy-all row, and the wheel of
// fortune turning onto what it drew.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/Resources.h"
#include "engine/platform/Store.h"
#include "game/liveops/commerce/TransactionRegistry.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/liveops/sample/OfferBadges.h"
#include "game/liveops/sample/OfferPopups.h"
#include "game/liveops/sample/SampleTemplates.h"
#include "game/liveops/sample/UIOffersConfigSO.h"
#include "game/liveops/sample/WheelOfFortune.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/sdk/StoreTransactionPlatform.h"
#include "game/ui/screens/PopupFixture.h"

namespace {

// Opens the sample popups, wheel and badges on features built from the served offers document,
// then checks what they show and how clicks and status changes move them. Test records are spliced
// into the document's offer list, parsed by the real reader and turned into features by the
// factory, so the screens see what the client would give them. Purchases run through the
// transaction registry, whose grant callback adds up quantities in the fixture and answers with a
// flag the test controls. The clock is a fixture object too, so offer times change when a test
// assigns them. The wheel and badge fixtures build on the same set-up.
constexpr const char* kWelcomeProduct = "com.brassmoor.chain.s4";

// Both answers come from one field, so a test moves time by assigning it. The start, 10:00 on 1
// June 2026, lies half an hour before the flash sale's end.
class FixedClock : public IDateTimeProvider {
 public:
  engine::DateTime now{2026, 6, 1, 10, 0, 0};
  engine::DateTime Now() const override { return now; }
  engine::DateTime Today() const override { return now.Date(); }
};

// Three free offers of diamonds (10, 20, 30), with or without a buy-all price.
std::string SetRecord(const std::string& buyAll) {
  // The buy-all text goes in as raw JSON between two members, so it must be empty or end with its
  // own comma. The three rewards add up to 60 diamonds and 5 green coins, which is what the
  // combined row is checked against.
  return R"({"type": "3PO", "id": "trio", "name": "Trio", "triggers": ["open"], )" + buyAll + R"(
    "Features": [
      {"type": "1PO", "id": "one", "title": "One", "price": {"type": "FREE"},
       "reward": {"hashId": "r1", "items": [{"itemId": "diamonds", "quantity": 10}]}},
      {"type": "1PO", "id": "two", "title": "Two", "price": {"type": "FREE"},
       "reward": {"hashId": "r2", "items": [{"itemId": "diamonds", "quantity": 20}, {"itemId": "green_coins", "quantity": 5}]}},
      {"type": "1PO", "id": "three", "title": "Three", "price": {"type": "FREE"},
       "reward": {"hashId": "r3", "items": [{"itemId": "diamonds", "quantity": 30}]}}]})";
}

// A free spin-first wheel of eight rewards (1..8 diamonds), two free rerolls a day.
std::string WheelRecord(const std::string& extra = "") {
  // Reward i holds i + 1 diamonds, so the amount on screen tells which index was drawn: index 5
  // gives 6 diamonds.
  std::string rewards;
  for (int i = 0; i < 8; ++i)
    rewards += std::string(i ? "," : "") + R"({"hashId": "w)" + std::to_string(i) +
               R"(", "items": [{"itemId": "diamonds", "quantity": )" + std::to_string(i + 1) + "}]}";
  // The extra text follows the closing bracket of the rewards, so it has to start with a comma
  // when it is not empty.
  return R"({"type": "SPIN", "id": "wheel", "name": "Wheel", "triggers": ["open"], "rerollLimit": 2,
    "probabilities": [1, 1, 1, 1, 1, 1, 1, 1], "spinPrice": {"type": "FREE"}, "rerollPrice": {"type": "FREE"},
    "rewards": [)" + rewards + "]" + extra + "}";
}

class SampleOfferViewsTest : public testing_support::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Popups are created by type through this dictionary, so the sample templates must be in place
    // before a test opens one.
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    dictionary->Popups = SampleTemplates::Popups();
    system->_popupDictionnary = dictionary;
    TimeProvider::SetCurrent(liveOpsClock);
    // The quantities are added before the flag is answered, so a refused grant raises the total as
    // well. Items are not told apart: 20 diamonds and 5 green coins count as 25.
    TransactionRegistry::Initialize([this](Transaction& transaction) {
      for (const auto& entry : transaction.Rewards()) granted += entry.quantity;
      return grant;
    });
    engine::Store::Settings store;
    // With no start-up frames to wait for, the product's price can be read as soon as a popup
    // opens.
    store.initFrames = 0;
    store.products = {{kWelcomeProduct, "€1.99", true}};
    engine::Store::Configure(std::move(store));
    platform = std::make_unique<StoreTransactionPlatform>();
    // The registration takes a raw pointer while the fixture keeps ownership, so the platform must
    // stay alive until it is uninstalled in TearDown.
    TransactionPlatform::Install(platform.get());
  }
  // Features go first, while the platform they may buy through still exists. The platform is
  // uninstalled before it is destroyed, so the registration is not left pointing at a dead object.
  void TearDown() override {
    features.clear();
    TransactionPlatform::Install(nullptr);
    platform.reset();
    PopupTest::TearDown();
  }

  // The served document's record of that id, or one of `extra`, built as the client builds it.
  template <class F = IFeature>
  F* Built(const std::string& id, const std::string& extra = "") {
    // The 11 characters replaced are exactly the text searched for, the offers key with its
    // opening bracket, which is put back with the extra record and a comma behind it. The extra
    // record therefore comes first in the list and wins over a later one with the same id.
    std::string text = engine::Resources::ReadText("LiveOps/Served/Offers.json").value();
    if (!extra.empty()) text.replace(text.find("\"offers\": ["), 11, "\"offers\": [" + extra + ",");
    std::string error;
    auto config = FeaturesConfig::Read(text, &error);
    EXPECT_TRUE(config) << error;
    if (!config) return nullptr;
    for (const auto& record : config->offers) {
      if (record->id != id) continue;
      // The fixture owns the feature and the caller gets a plain pointer, valid until TearDown
      // clears the list. Building further features may grow the vector, but that moves the owning
      // pointers and not the features themselves.
      features.push_back(FeatureFactory::ToFeature(record));
      features.back()->SetupItems(config->items);
      // The factory picks the class from the record, so asking for the wrong one is reported here
      // and gives null. Callers still have to check the result before they use it.
      auto* feature = dynamic_cast<F*>(features.back().get());
      EXPECT_NE(feature, nullptr) << id;
      return feature;
    }
    ADD_FAILURE() << "no record " << id;
    return nullptr;
  }
  // Opens the popup P on `feature` as a caller shows a sample popup.
  template <class P>
  engine::Ref<P> Open(IFeature& feature) {
    // The popup is not there yet when this call returns: the callback runs while the next frame is
    // processed. The feature is captured by reference, which holds because that frame runs before
    // this function ends.
    Popup::New<P>().OnOpen([&feature](P* popup) {
      popup->Initialize(feature);
      popup->Show();
    });
    Frame();
    // If no popup of this type is active, the expectation fails and an empty reference is
    // returned, which the tests stop on with ASSERT_TRUE.
    P* popup = nullptr;
    EXPECT_TRUE(Popup::TryGetActive(popup));
    return popup;
  }
  // Reads the object's own active flag, so an object under a hidden parent still counts as shown.
  // A missing object counts as hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
  static std::vector<std::string> CellTexts(const engine::Transform& container) {
    // Joins amount and icon of each cell into one string, such as "120 Icons/Items/Diamonds", so a
    // whole row compares as one list, order included. Children without the cell component are
    // passed over.
    std::vector<std::string> texts;
    for (engine::Transform* child : container.Children())
      if (auto* cell = child->GetGameObject().GetComponent<OfferPopupItemUI>())
        texts.push_back(cell->_amountText->GetText() + " " + cell->_icon->sprite);
    return texts;
  }
  // Fires the click event directly, without a pointer or hit test. It works on a hidden button
  // too, so visibility needs its own check.
  static void Click(const engine::Ref<OfferPurchaseBtnUI>& button) { button->_button->onClick.Invoke(); }

  std::shared_ptr<FixedClock> liveOpsClock = std::make_shared<FixedClock>();
  std::unique_ptr<StoreTransactionPlatform> platform;
  std::vector<std::unique_ptr<IFeature>> features;
  int32_t granted = 0;
  // What the grant callback answers. Setting it to false leaves a purchase waiting with its
  // popup's loading screen up.
  bool grant = true;
};

TEST_F(SampleOfferViewsTest, TheServedOfferShowsItsStorePriceAndRewardsAndHidesWhatItDoesNotUse) {
  Offer* offer = Built<Offer>("shop_welcome");
  ASSERT_TRUE(offer);
  engine::Ref<OfferPopupUI> popup = Open<OfferPopupUI>(*offer);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_title->GetText(), "offer_title_shop_welcome") << "the title as written";
  EXPECT_EQ(popup->_priceButton->_priceText->GetText(), "€1.99") << "the store's price of its product";
  EXPECT_TRUE(Shown(popup->_priceButton->_iapObject));
  EXPECT_FALSE(Shown(popup->_priceButton->_virtualCurrencyObject));
  EXPECT_FALSE(Shown(popup->_multiplierObject)) << "a multiplier of 1";
  EXPECT_FALSE(Shown(popup->_discountObject)) << "no \"Discount\" highlight";
  EXPECT_EQ(CellTexts(*popup->_rewardsContainer), (std::vector<std::string>{"120 Icons/Items/Diamonds"}));
  EXPECT_EQ(popup->_illustration->sprite, "LiveOps/ChainFullArt") << "the popup table's default picture";

  // The first popup has to be gone before the next opens, because Open looks up the active popup
  // by type and both are of the same one.
  popup->Hide();
  Frame();
  // This record has what the served offer lacks, a multiplier above 1 and a highlight starting
  // with "Discount". The label shows just the part after the prefix, so "Discount: -50%" becomes
  // "-50%".
  Offer* doubled = Built<Offer>("shop_x2", R"({"type": "1PO", "id": "shop_x2", "title": "t", "triggers": ["t"],
      "multiplier": 2, "highlightTexts": ["Discount: -50%"], "price": {"type": "FREE"},
      "reward": {"hashId": "r", "items": [{"itemId": "diamonds", "quantity": 1}]}})");
  ASSERT_TRUE(doubled);
  popup = Open<OfferPopupUI>(*doubled);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(Shown(popup->_multiplierObject));
  EXPECT_TRUE(Shown(popup->_discountObject));
  EXPECT_EQ(popup->_discountText->GetText(), "-50%");
  EXPECT_EQ(popup->_priceButton->_priceText->GetText(), "FREE");
}

TEST_F(SampleOfferViewsTest, AnOfferPopupClosesOnceItsPurchaseIsRewardedAndStaysOpenWhenItFails) {
  const std::string record = R"({"type": "1PO", "id": "free", "title": "t", "triggers": ["t"],
      "price": {"type": "FREE"}, "reward": {"hashId": "r", "items": [{"itemId": "diamonds", "quantity": 7}]}})";
  Offer* unpayable = Built<Offer>("free", record);
  ASSERT_TRUE(unpayable);
  engine::Ref<OfferPopupUI> popup = Open<OfferPopupUI>(*unpayable);
  ASSERT_TRUE(popup);
  // The price is removed after opening, so the popup was set up normally and the failure comes
  // from the purchase itself.
  unpayable->price.reset();  // its transaction cannot be made: the purchase fails
  Click(popup->_priceButton);
  EXPECT_TRUE(popup && popup->IsOpen()) << "a failed purchase leaves the popup";
  EXPECT_FALSE(Shown(popup->_loadingScreen));
  EXPECT_EQ(granted, 0);
  popup->Hide();
  Frame();

  // A fresh feature is built from the same record, because the first one has lost its price.
  Offer* offer = Built<Offer>("free", record);
  popup = Open<OfferPopupUI>(*offer);
  ASSERT_TRUE(popup);
  Click(popup->_priceButton);
  EXPECT_EQ(granted, 7);
  // The reference turns false once the popup object is destroyed, so it is tested before the call.
  // Closed but still present, and gone altogether, both pass.
  EXPECT_FALSE(popup && popup->IsOpen());
  EXPECT_EQ(offer->Status(), "Closed") << "the display queue may go on";
}

TEST_F(SampleOfferViewsTest, APriceButtonShowsItsKindOfPriceAndKeepsOnlyItsLastAction) {
  // The button comes from an open offer popup and already shows the price of the store product,
  // the text the first rows start from.
  engine::Ref<OfferPopupUI> popup = Open<OfferPopupUI>(*Built<Offer>("shop_welcome"));
  ASSERT_TRUE(popup);
  OfferPurchaseBtnUI& button = *popup->_priceButton;
  auto store = std::make_shared<RealCurrencyPrice>();
  store->productId = kWelcomeProduct;
  auto unknownProduct = std::make_shared<RealCurrencyPrice>();
  unknownProduct->productId = "com.brassmoor.none";
  auto currency = std::make_shared<VirtualCurrencyPrice>();
  currency->currencyType = "diamonds";
  currency->amount = 250;
  auto video = std::make_shared<RewardedVideoPrice>();
  video->amount = 1;
  // The rows share one button and depend on their order. A label that a price kind does not use
  // keeps its former text, so the currency and video rows still expect "€1.99", and the rows after
  // the currency one still expect "250". Adding or moving a row changes what the following ones
  // must expect.
  const struct {
    const char* name;
    std::shared_ptr<IPrice> price;
    bool store, currency, video;
    const char* priceText;
    const char* amountText;
  } cases[] = {
      {"store", store, true, false, false, "€1.99", ""},
      {"currency", currency, false, true, false, "€1.99", "250"},
      {"video", video, false, false, true, "€1.99", "250"},
      {"free", std::make_shared<FreePrice>(), true, false, false, "FREE", "250"},
      {"none: unchanged", nullptr, true, false, false, "FREE", "250"},
      {"a product the store lacks", unknownProduct, true, false, false, "", "250"},
  };
  int firstClicks = 0, lastClicks = 0;
  for (const auto& c : cases) {
    // Each row sets the button up twice with different counters. By the click after the loop there
    // have been twelve set-ups, and a single action may run.
    button.Setup(c.price, [&] { ++firstClicks; });
    button.Setup(c.price, [&] { ++lastClicks; });
    EXPECT_EQ(Shown(button._iapObject), c.store) << c.name;
    EXPECT_EQ(Shown(button._virtualCurrencyObject), c.currency) << c.name;
    EXPECT_EQ(Shown(button._rewardedVideoObject), c.video) << c.name;
    EXPECT_EQ(button._priceText->GetText(), c.priceText) << c.name;
    EXPECT_EQ(button._currencyAmountText->GetText(), c.amountText) << c.name;
  }
  button._button->onClick.Invoke();
  EXPECT_EQ(firstClicks, 0) << "a second set-up removes the first action";
  EXPECT_EQ(lastClicks, 1);
  button.RemoveAllListeners();
  button._button->onClick.Invoke();
  EXPECT_EQ(lastClicks, 1);
}

TEST_F(SampleOfferViewsTest, ASetShowsARowPerOfferAndABuyAllRowOnlyWhenItHasThatPrice) {
  for (const bool buyAll : {true, false}) {
    SCOPED_TRACE(buyAll ? "with a buy-all price" : "without");
    // With an empty text the record has no buy-all member at all, which is how the second pass
    // gets a set without that price.
    NPO* set = Built<NPO>("trio", SetRecord(buyAll ? R"("buyAllPrice": {"type": "FREE"},)" : ""));
    ASSERT_TRUE(set);
    engine::Ref<TwoThreePOPopupUI> popup = Open<TwoThreePOPopupUI>(*set);
    ASSERT_TRUE(popup);
    std::vector<std::string> titles;
    for (const auto& row : popup->Rows()) titles.push_back(row->_title->GetText() + "/" + row->OfferId());
    EXPECT_EQ(titles, (std::vector<std::string>{"One/one", "Two/two", "Three/three"}));
    // The second offer is checked because it is the one with two items, so it shows that each item
    // gets its own cell.
    EXPECT_EQ(CellTexts(*popup->Rows()[1]->_cellsContainer),
              (std::vector<std::string>{"20 Icons/Items/Diamonds", "5 Icons/Items/GreenCoins"}));
    EXPECT_EQ(popup->BuyAllRow() != nullptr, buyAll);
    // The buy-all row sits in the same container as the offers' rows: 3 + 1 children with the
    // price, 3 without. Rows() lists just the three offers in both passes.
    EXPECT_EQ(popup->_rowsContainer->ChildCount(), buyAll ? 4 : 3);
    // The diamonds of the three offers are merged into one cell, 10 + 20 + 30 = 60, and the 5
    // green coins of the second offer get another.
    if (buyAll)
      EXPECT_EQ(CellTexts(*popup->BuyAllRow()->_cellsContainer),
                (std::vector<std::string>{"60 Icons/Items/Diamonds", "5 Icons/Items/GreenCoins"}))
          << "one cell per item of the combined reward";
    popup->Hide();
    Frame();
  }
}

TEST_F(SampleOfferViewsTest, BuyingOneOfferOfASetBuysThatOfferAndClosesOnItsSuccess) {
  NPO* set = Built<NPO>("trio", SetRecord(""));
  ASSERT_TRUE(set);
  engine::Ref<TwoThreePOPopupUI> popup = Open<TwoThreePOPopupUI>(*set);
  ASSERT_TRUE(popup);
  // The refused grant holds the purchase between payment and reward, the state in which the
  // loading screen can be seen.
  grant = false;
  Click(popup->Rows()[1]->_priceButton);
  EXPECT_EQ(set->SelectedFeature, set->Features[1].get());
  EXPECT_TRUE(Shown(popup->_loadingScreen)) << "not granted: the purchase waits for its grant";
  // The failure is reported by setting the status by hand. The popup reacts to the status change,
  // so no failing purchase is needed.
  set->SetStatus("SubFeaturePurchaseFailed");
  EXPECT_TRUE(popup && popup->IsOpen()) << "a failed purchase leaves the set open";
  EXPECT_FALSE(Shown(popup->_loadingScreen));
  grant = true;
  // The refused grant may already have added its 25 to the total, so the counter starts again
  // before the purchase that is measured.
  granted = 0;
  Click(popup->Rows()[2]->_priceButton);
  EXPECT_EQ(granted, 30) << "the third offer alone";
  EXPECT_FALSE(popup && popup->IsOpen());
}

TEST_F(SampleOfferViewsTest, APopupOpenedForAnotherKindOfFeatureClosesAndFreesTheQueue) {
  NPO* set = Built<NPO>("trio", SetRecord(""));
  Offer* offer = Built<Offer>("shop_welcome");
  ASSERT_TRUE(set && offer);
  // The two features are swapped on purpose: the set goes to the single-offer popup, the single
  // offer to the set popup. Both are requested before a frame runs.
  Popup::New<OfferPopupUI>().OnOpen([set](OfferPopupUI* popup) {
    popup->Initialize(*set);
    popup->Show();
  });
  Popup::New<TwoThreePOPopupUI>().OnOpen([offer](TwoThreePOPopupUI* popup) {
    popup->Initialize(*offer);
    popup->Show();
  });
  // Several frames give both requested popups time to open, find that the feature is not theirs
  // and close again.
  Frames(3);
  OfferPopupUI* single = nullptr;
  TwoThreePOPopupUI* several = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(single));
  EXPECT_FALSE(Popup::TryGetActive(several));
  // The status matters as much as the closed popup: a feature that did not reach "Closed" would
  // keep the display queue waiting.
  EXPECT_EQ(set->Status(), "Closed");
  EXPECT_EQ(offer->Status(), "Closed");
}

// Replaces the wheel's draw with a fixed index, so landing slice, texts and granted amounts can be
// worked out beforehand. Counting the draws shows when the wheel drew again and when it reused a
// stored result.
class WheelOfFortuneTest : public SampleOfferViewsTest {
 protected:
  // The served document's wheel, drawing index `drawn` every time.
  Spin* Wheel(int32_t drawn, const std::string& extra = "") {
    Spin* wheel = Built<Spin>("wheel", WheelRecord(extra));
    // The callback writes to this fixture. That holds because TearDown destroys the wheels before
    // the fixture's members go.
    if (wheel) wheel->draw = [this, drawn](int32_t) {
      ++draws;
      return drawn;
    };
    return wheel;
  }
  // The angle is not wrapped to one turn: the spin test expects at least 2520 degrees here, so
  // whole turns can be counted from it.
  static float Rotation(const engine::Ref<engine::Transform>& t) { return t->LocalEulerAngles().z; }
  // The slice the wheel rests on, with the half slice and half turn the pointer's artwork asks for taken off.
  static float PointedSlice(const WheelOfFortune& popup) {
    // With eight slices a is 45. A wheel at 22.5 degrees gives 22.5 + 180 + 22.5 = 225, and 225 /
    // 45 = 5, the middle of slice 5. Whole turns drop out in fmod. It keeps the sign of its first
    // argument, so a negative rest gets 360 added to stay in the range from 0 to 8.
    const float a = popup.SliceAngle();
    const float angle = std::fmod(Rotation(popup._wheel) + 180 + a / 2, 360.0f);
    return (angle < 0 ? angle + 360 : angle) / a;
  }
  int draws = 0;
};

TEST_F(WheelOfFortuneTest, AWheelOfEightHasSlicesEvery45DegreesInTheColoursInTurn) {
  Spin* wheel = Wheel(0);
  ASSERT_TRUE(wheel);
  engine::Ref<WheelOfFortune> popup = Open<WheelOfFortune>(*wheel);
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->_sliceColors.size(), 3u);
  ASSERT_EQ(popup->Slices().size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const WheelPie& slice = *popup->Slices()[i];
    // Slices are laid out by turning each one a further -45 degrees, so slice 3 stands at -135.
    EXPECT_FLOAT_EQ(slice.GetTransform().LocalEulerAngles().z, -45.0f * static_cast<float>(i)) << i;
    // Three colours over eight slices repeat as 0 1 2 0 1 2 0 1, so the last slice also differs
    // from the first one beside it.
    EXPECT_EQ(slice._sliceImage->color, popup->_sliceColors[i % 3]) << i;
    // One eighth of the circle, matching the 45 degrees between slices. The content pivot below is
    // turned by half of that.
    EXPECT_FLOAT_EQ(slice._sliceImage->fillAmount, 0.125f);
    EXPECT_FLOAT_EQ(slice._contentPivot->LocalEulerAngles().z, 22.5f) << "label and icon in the slice's middle";
    EXPECT_EQ(slice._label->GetText(), std::to_string(i + 1));
  }
  EXPECT_TRUE(popup->_spinButton->GetGameObject().ActiveSelf()) << "not spun yet: the free spin";
  EXPECT_FALSE(popup->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup->_rerollButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Shown(popup->_rewardWindow));
}

TEST_F(WheelOfFortuneTest, ASpinTurnsOntoTheDrawnSliceOnceThenOffersItsRewardAndRerollsToTheLimit) {
  Spin* wheel = Wheel(5);
  ASSERT_TRUE(wheel);
  engine::Ref<WheelOfFortune> popup = Open<WheelOfFortune>(*wheel);
  ASSERT_TRUE(popup);
  popup->_spinButton->onClick.Invoke();
  EXPECT_TRUE(popup->IsTurning());
  EXPECT_FALSE(popup->_spinButton->GetGameObject().ActiveSelf());
  // Calls the method directly, because the button is already hidden and the guard against a second
  // spin has to be in the method itself.
  popup->SpinWheel();
  EXPECT_EQ(draws, 1) << "no second draw while it turns";
  ASSERT_TRUE(RunUntil([&] { return !popup->IsTurning(); }, 200));
  const float slice = PointedSlice(*popup);
  // Index 5 allows 4.75 to 5.25, since the wheel may stop a little off the middle. The extra 0.01
  // takes up float rounding over several turns.
  EXPECT_GE(slice, 4.75f - 0.01f) << "on the drawn slice, at most a quarter of a slice off";
  EXPECT_LE(slice, 5.25f + 0.01f);
  // The bound is one turn below eight, 2520 degrees, because the angle of the slice itself can
  // take part of a turn off the total.
  EXPECT_GE(Rotation(popup->_wheel), 8 * 360.0f - 360) << "eight or nine whole turns first";
  EXPECT_TRUE(Shown(popup->_bottomArea));
  EXPECT_EQ(popup->_rewardLineText->GetText(), "6 Diamonds");
  EXPECT_EQ(popup->_purchaseLabel->GetText(), "Get 6 Diamonds for only");
  EXPECT_EQ(popup->_rerollLabel->GetText(), "2 REROLL LEFT");
  EXPECT_TRUE(popup->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(popup->_rerollButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Shown(popup->_rerollLimitObject));

  // Rerolls are bought through their price button and are free here. Each one turns the wheel
  // again, so the loop waits for it to rest before the next click. The fixed draw keeps the reward
  // at 6 diamonds throughout.
  for (int reroll = 1; reroll <= 2; ++reroll) {
    Click(popup->_rerollButton);
    ASSERT_TRUE(RunUntil([&] { return !popup->IsTurning(); }, 200));
    EXPECT_FALSE(Shown(popup->_loadingScreen));
  }
  EXPECT_EQ(wheel->RerollCount(), 2);
  EXPECT_FALSE(popup->_rerollButton->GetGameObject().ActiveSelf()) << "the limit reached";
  EXPECT_TRUE(Shown(popup->_rerollLimitObject));
  EXPECT_EQ(popup->_rerollLimitText->GetText(), "You reached the Spin limit of 2 rerolls!");
  EXPECT_EQ(popup->_rerollLabel->GetText(), "0 REROLL LEFT");

  Click(popup->_purchaseButton);
  // The total has not been reset since the popup opened, so 6 also shows that the two rerolls
  // granted nothing.
  EXPECT_EQ(granted, 6);
  EXPECT_TRUE(Shown(popup->_rewardWindow));
  EXPECT_EQ(popup->_rewardWindowText->GetText(), "You've got 6 Diamonds!");
  EXPECT_EQ(popup->_rewardWindowIcon->sprite, "Icons/Items/Diamonds");
  // Closing the reward window closes the whole popup.
  popup->_rewardWindowCloseButton->onClick.Invoke();
  EXPECT_FALSE(popup && popup->IsOpen());
  EXPECT_FALSE(wheel->SpinUsed()) << "the reward taken, the day's spin is reset";
}

TEST_F(WheelOfFortuneTest, AWheelOpenedAfterItsSpinShowsItsResultAtOnceAtRest) {
  Spin* wheel = Wheel(3);
  ASSERT_TRUE(wheel);
  // Both values are set before the popup opens, since it chooses between the free spin and a
  // finished result while it is being initialized. Index 3 stands for 4 diamonds.
  wheel->SetRewardIndex(3);
  wheel->SetSpinUsed(true);
  engine::Ref<WheelOfFortune> popup = Open<WheelOfFortune>(*wheel);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->IsTurning()) << "no animation";
  const float slice = PointedSlice(*popup);
  EXPECT_GE(slice, 2.75f - 0.01f);
  EXPECT_LE(slice, 3.25f + 0.01f);
  EXPECT_FALSE(popup->_spinButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(popup->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->_rewardLineText->GetText(), "4 Diamonds");
  // The result comes from the stored index, so the prepared draw stays unused.
  EXPECT_EQ(draws, 0);
}

TEST_F(WheelOfFortuneTest, APayFirstWheelChargesItsSpinAndShowsTheRewardAfterTheTurn) {
  // The extra member starts with a comma because it is appended behind the rewards array.
  Spin* wheel = Wheel(2, R"(, "spinType": "PAY_FIRST")");
  ASSERT_TRUE(wheel);
  engine::Ref<WheelOfFortune> popup = Open<WheelOfFortune>(*wheel);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->_spinButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->_purchaseLabel->GetText(), "Get your spin for only");
  EXPECT_FALSE(Shown(popup->_bottomArea));
  Click(popup->_purchaseButton);
  // The draw and the grant happen on the click, before the wheel has stopped: index 2 gives 3
  // diamonds at once, while the reward window waits for the end of the turn.
  EXPECT_EQ(granted, 3) << "the drawn reward is paid for first";
  ASSERT_TRUE(RunUntil([&] { return Shown(popup->_rewardWindow); }, 200));
  EXPECT_EQ(popup->_rewardWindowText->GetText(), "You've got 3 Diamonds!");
}

TEST_F(WheelOfFortuneTest, AFeatureThatIsNoWheelLeavesTheWheelEmpty) {
  Offer* offer = Built<Offer>("shop_welcome");
  ASSERT_TRUE(offer);
  // Unlike the offer and set popups, this one stays open when given a foreign feature, so Open
  // still finds it active.
  engine::Ref<WheelOfFortune> popup = Open<WheelOfFortune>(*offer);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->Slices().empty());
}

// A one-offer badge of the served document's live client, open until 10:30 of the test's day.
constexpr const char* kFlashSale = R"({"type": "1PO", "id": "flash", "name": "Flash sale", "triggers": ["t"],
    "displayMenuBadge": true, "badgeIcon": "chain", "showBadgeCountdown": true, "price": {"type": "FREE"},
    "offerConditions": {"startDate": "2026-01-01T00:00:00Z", "endDate": "2026-06-01T10:30:00Z",
                        "activeTime": {"type": "Absolute", "from": "00:00:00", "to": "23:59"}, "day": [0, 1, 2, 3, 4, 5, 6]},
    "reward": {"hashId": "r", "items": [{"itemId": "diamonds", "quantity": 50}]}})";

// Feeds the live client a document with the flash sale added and lets a loader build the badges
// from it. Here the client owns the features and not the fixture's list.
class OfferBadgesTest : public SampleOfferViewsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it installs the clock. At 10:00 the flash sale is inside
    // its period when the client processes the document.
    SampleOfferViewsTest::SetUp();
    std::string text = engine::Resources::ReadText("LiveOps/Served/Offers.json").value();
    text.replace(text.find("\"offers\": ["), 11, std::string("\"offers\": [") + kFlashSale + ",");
    std::string error;
    auto config = FeaturesConfig::Read(text, &error);
    ASSERT_TRUE(config) << error;
    // The configuration is moved into the client, so it must not be read after this call.
    OrvaneLive::FeatureClient().Process(std::move(*config), "served");
    // The badge templates must be registered before the loader reloads, as that is when the badges
    // are built.
    SampleTemplates::AddBadgeTemplates(UIOffersConfigSO::Load());
    loader = engine::GameObject::CreateWith<engine::RectTransform>("Badges")->AddComponent<BadgeLoader>();
    loader->Reload();
    Frame();
  }
  // Finds a badge by the name it displays, skipping references whose badge is already destroyed,
  // and gives null when none matches.
  OfferBadgeUI* Badge(const std::string& name) const {
    for (const auto& badge : loader->Manager()->Badges())
      if (badge && badge->_offerName->GetText() == name) return badge.Get();
    return nullptr;
  }
  BadgeLoader* loader = nullptr;
};

TEST_F(OfferBadgesTest, ABadgeShowsItsOfferAndATapOpensIt) {
  ASSERT_TRUE(loader->Manager());
  OfferBadgeUI* badge = Badge("Flash sale");
  ASSERT_TRUE(badge) << "the offer asks for a badge";
  EXPECT_EQ(badge->_badgeImage->sprite, "LiveOps/ChainBadge") << "the badge table's icon of \"chain\"";
  EXPECT_TRUE(badge->GetGameObject().ActiveSelf());
  std::vector<std::string> heard;
  // Subscribed before the tap, because the status changes are raised during the click itself.
  auto listen = badge->Feature()->statusChanged.Subscribe([&](const std::string& s, IFeature*) { heard.push_back(s); });
  badge->_button->onClick.Invoke();
  // at() throws when the status is missing, so a tap that does nothing fails the test cleanly
  // instead of reading past the end.
  EXPECT_EQ(heard.at(0), "TryTrigger");
  EXPECT_EQ(heard.at(1), "Triggered") << "forced, with the empty trigger";

  // This reference notices when its object is destroyed, which the plain pointer cannot. After the
  // reload that pointer must not be used any more, so the badge is looked up again by name.
  engine::Ref<OfferBadgeUI> old = badge;
  loader->Reload();
  Frame();
  EXPECT_FALSE(old) << "a reload replaces the canvas and every badge in it";
  EXPECT_TRUE(Badge("Flash sale"));
}

TEST_F(OfferBadgesTest, ABadgeHidesWhenItsTimeIsOverAndComesBackOnlyWhileItsOfferShowsABadge) {
  OfferBadgeUI* badge = Badge("Flash sale");
  ASSERT_TRUE(badge);
  // One minute past the offer's end at 10:30. The badge compares against this clock on the next
  // frame.
  liveOpsClock->now = engine::DateTime{2026, 6, 1, 10, 31, 0};
  Frame();
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf()) << "hidden on the next frame";
  // Hiding and showing everything must not bring back a badge whose offer is over; each badge is
  // judged again by its own offer.
  loader->HideAllBadges();
  loader->ShowAllBadges();
  Frame();
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf()) << "the offer has ended: no badge";
  // Back inside the period the same two calls do show the badge, so the result above came from the
  // offer's time and not from a badge that was lost.
  liveOpsClock->now = engine::DateTime{2026, 6, 1, 10, 0, 0};
  loader->HideAllBadges();
  loader->ShowAllBadges();
  EXPECT_TRUE(badge->GetGameObject().ActiveSelf()) << "re-activated while it shows a badge";
}

TEST_F(OfferBadgesTest, ABadgeHidesOnceItsOfferIsBoughtOrInvalidated) {
  OfferBadgeUI* badge = Badge("Flash sale");
  ASSERT_TRUE(badge);
  IFeature* offer = badge->Feature();
  // The status is set directly, since the badge listens to the feature and no purchase is needed
  // to reach that state.
  offer->SetStatus("PurchaseRewarded");
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf()) << "a single offer bought";
  // Brings the badge back so that invalidation is tested from a visible state and not on one
  // already hidden.
  badge->ShowBadge();
  offer->InvalidateFeature();
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
  EXPECT_EQ(badge->Feature(), nullptr) << "let go before the client drops it";
  // After the badge has let go of its feature, the loader's calls must cope with a badge that has
  // none and leave it hidden.
  loader->HideAllBadges();
  loader->ShowAllBadges();
  EXPECT_FALSE(badge->GetGameObject().ActiveSelf());
}

}  // namespace
