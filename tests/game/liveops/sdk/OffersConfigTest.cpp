// Reading the offers document: kinds by their exact "type", defaults of
// missing members, and the records that refuse the whole document.
#include "game/liveops/sdk/OffersConfig.h"

#include <filesystem>

#include "engine/io/Resources.h"
#include "game/liveops/features/FeatureClient.h"
#include "support/EngineTest.h"

namespace {

// Wraps comma-separated records in the smallest document that carries them, so Offers("3") gives
// {"offers":[3]}. The text is pasted in as it stands, which lets the refusal cases hand over
// records of the wrong shape.
std::string Offers(const std::string& records) { return R"({"offers":[)" + records + "]}"; }

// One document holds all four kinds, in the order 1PO, 3PO, SPIN, SPIN_SET. The list stores base
// pointers, so a dynamic_cast that gives a non-null result is the proof of which class a "type"
// built.
TEST(OffersConfig, EachTypeSelectsItsRecordKindWithItsOwnMembers) {
  std::string error;
  auto config = FeaturesConfig::Read(Offers(R"(
      {"type":"1PO","id":"a","price":{"type":"IAP","productId":"p"},"tags":["t"],
       "reward":{"hashId":"h","items":[{"itemId":"i","quantity":3,"itemName":"n"}]}},
      {"type":"3PO","id":"b","onePurchaseOnly":true,"buyAllPrice":{"type":"VIRTUAL_CURRENCY","currencyType":"gems","amount":5},
       "Features":[{"type":"1PO","price":{"type":"FREE"}},{"type":"1PO","price":{"type":"REWARD_VIDEO","amount":2}}]},
      {"type":"SPIN","id":"c","probabilities":[1,3],"spinType":"PAY_FIRST","rerollLimit":2},
      {"type":"SPIN_SET","id":"d","Features":[{"type":"SPIN","id":"d1"}]})"),
                                     &error);
  // Fatal on purpose: everything below dereferences config, and an empty result would make that
  // undefined. The reader's own message is printed as the reason.
  ASSERT_TRUE(config) << error;
  ASSERT_EQ(config->offers.size(), 4u);

  auto* offer = dynamic_cast<ServerOffer*>(config->offers[0].get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->type, "1PO");
  // The record writes no multiplier, so this 1 is the member's default.
  EXPECT_EQ(offer->multiplier, 1);
  // The price has its own "type", separate from the record's: "IAP" selects RealCurrencyPrice,
  // whose text shows the productId.
  auto* store = dynamic_cast<RealCurrencyPrice*>(offer->price.get());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->ToString(), "RealCurrency: p");
  ASSERT_EQ(offer->reward.items.size(), 1u);
  EXPECT_EQ(offer->reward.items[0].quantity, 3);
  EXPECT_FALSE(offer->offerConditions) << "no conditions record, no conditions at all";

  auto* set = dynamic_cast<ServerNPO*>(config->offers[1].get());
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->onePurchaseOnly);
  EXPECT_EQ(set->buyAllPrice->ToString(), "VirtualCurrency: gems 5");
  ASSERT_EQ(set->Features.size(), 2u);
  // The reference form of dynamic_cast throws std::bad_cast on a wrong kind instead of giving
  // null, so the nested offers need no null check of their own.
  EXPECT_EQ(dynamic_cast<ServerOffer&>(*set->Features[0]).price->type, "FREE");
  EXPECT_EQ(dynamic_cast<ServerOffer&>(*set->Features[1]).price->ToString(), "RewardedVideo: 2");

  auto* spin = dynamic_cast<ServerSpin*>(config->offers[2].get());
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->spinType, SpinType::PAY_FIRST);
  // The numbers are kept as written: 1 and 3 are not scaled to a sum of 1 or 100.
  EXPECT_EQ(spin->probabilities, (std::vector<int32_t>{1, 3}));
  auto* wheels = dynamic_cast<ServerSpinSet*>(config->offers[3].get());
  ASSERT_NE(wheels, nullptr);
  ASSERT_EQ(wheels->Features.size(), 1u);
  // A spin set's nested list gives its id without a cast here; the refusal cases below show that
  // it takes no 1PO record.
  EXPECT_EQ(wheels->Features[0]->id, "d1");
}

// The kind is looked for past the members before it, nested ones too.
TEST(OffersConfig, ATypeGivenAfterTheOtherMembersStillSelectsTheKind) {
  std::string error;
  // Two levels are tried at once: the record's "type" comes last, and the price also writes
  // "amount" before its own "type". The nested REWARD_VIDEO is met first and must not be taken for
  // the kind of the record, which is 1PO.
  auto config = FeaturesConfig::Read(Offers(R"(
      {"id":"late","reward":{"hashId":"h","items":[{"itemId":"i","quantity":3}]},"tags":["x"],
       "price":{"amount":2,"type":"REWARD_VIDEO"},"type":"1PO"})"),
                                     &error);
  ASSERT_TRUE(config) << error;
  // at() throws on an empty list, where operator[] would read past its end.
  auto* offer = dynamic_cast<ServerOffer*>(config->offers.at(0).get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->id, "late");
  EXPECT_EQ(offer->reward.items.at(0).quantity, 3);
  EXPECT_EQ(offer->price->ToString(), "RewardedVideo: 2");
}

// Each row must give an empty result and an error that names its cause. Nothing is salvaged from a
// document with one bad record; only a null record is passed over, as the defaults test below
// shows.
TEST(OffersConfig, OneRecordThatDoesNotReadRefusesTheWholeDocument) {
  // Several rows sit just past a limit: 2147483648 is one more than an int32_t holds, day 7
  // follows Saturday's 6, and 24:00:00 follows the last second of a day. Others are right in
  // another place: 1PO is a known kind but not inside a SPIN_SET, and "npo" and "iap" show that
  // type values, unlike member names, are matched with their case.
  const struct {
    // The whole document, not just a record: the last rows skip Offers() because there the outer
    // object, another list or the JSON itself is what does not read.
    std::string text;
    std::string reason;  // contained in the error
  } cases[] = {
      {Offers(R"({"id":"a"})"), "Missing type property"},
      {Offers(R"({"type":"4PO"})"), "Feature Type 4PO unexpected."},
      {Offers(R"({"type":"npo"})"), "Feature Type npo unexpected."},
      {Offers(R"({"type":"1PO","price":{"type":"iap","productId":"p"}})"), "Price Type iap unexpected."},
      {Offers(R"({"type":"1PO","price":{"productId":"p"}})"), "Missing type property"},
      {Offers(R"({"type":1})"), "Missing type property"},
      {Offers(R"(3)"), "expected an object"},
      {Offers(R"({"type":"SPIN_SET","Features":[{"type":"1PO"}]})"), "Feature Type 1PO unexpected."},
      {Offers(R"({"type":"1PO","multiplier":2147483648})"), "multiplier"},
      {Offers(R"({"type":"1PO","multiplier":null})"), "multiplier"},
      {Offers(R"({"type":"1PO","showCountdown":null})"), "showCountdown"},
      {Offers(R"({"type":"1PO","offerConditions":{"day":["Funday"]}})"), "day"},
      {Offers(R"({"type":"1PO","offerConditions":{"day":[7]}})"), "day"},
      {Offers(R"({"type":"1PO","offerConditions":{"activeTime":{"from":"24:00:00"}}})"), "from"},
      {Offers(R"({"type":"1PO","offerConditions":{"startDate":"soon"}})"), "startDate"},
      {R"({"offers":{}})", "offers"},
      {R"({"items":[{"id":1}]})", "id"},
      {R"({"campaigns":[{"offerIds":"a"}]})", "offerIds"},
      {"[]", "object"},
      {"<html>", "malformed"},
      {R"({"offers":[{"type":"1PO","id":"a")", "malformed"},
      {R"({"offers":[{"id":"a","reward":{"hashId":)", "malformed"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so that a message left by an earlier row cannot satisfy the
    // search below.
    std::string error;
    EXPECT_FALSE(FeaturesConfig::Read(c.text, &error)) << c.text;
    // Only a part of the message is compared, so its wording may grow as long as it still names
    // the member or the type at issue.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

// "OFFERS", "ID", "OfferConditions" and "Day" all find their members despite their case. The
// record gives only a type, an id and one condition, so the other values checked here are
// defaults.
TEST(OffersConfig, MissingMembersKeepTheirDefaultsAndNamesMatchWhateverTheirCase) {
  std::string error;
  auto config = FeaturesConfig::Read(
      R"({"OFFERS":[{"type":"1PO","ID":"a","OfferConditions":{"Day":["monday",6]}}, null]})", &error);
  ASSERT_TRUE(config) << error;
  ASSERT_EQ(config->offers.size(), 1u) << "a null record is no record";
  // A reference into config, which has to outlive it.
  const ServerFeature& feature = *config->offers[0];
  EXPECT_EQ(feature.id, "a");
  EXPECT_EQ(feature.type, "1PO");
  // A conditions record that is present is built and its gaps filled with defaults; one that is
  // absent leaves offerConditions empty, as the first test checks.
  ASSERT_TRUE(feature.offerConditions);
  const Conditions& conditions = *feature.offerConditions;
  EXPECT_EQ(conditions.capping, 999);
  EXPECT_EQ(conditions.frequency, 0);
  EXPECT_EQ(conditions.startDate, engine::DateTime::MinValue());
  EXPECT_FALSE(conditions.activeTime);
  // A day may be written as a name in any case or as a number: "monday" gives Monday and 6 gives
  // Saturday, in the order of the document.
  EXPECT_EQ(*conditions.day, (std::vector<engine::DayOfWeek>{engine::DayOfWeek::Monday, engine::DayOfWeek::Saturday}));
  EXPECT_TRUE(config->items.empty());
  EXPECT_TRUE(config->campaigns.empty());
  EXPECT_TRUE(config->nonConsumableProductToItems.android.empty());
  // The document has no configuration record, yet these members can be read without a check: each
  // is a plain empty string.
  for (const std::string& id : {config->config.ConfigurationId, config->config.SegmentIds, config->config.AbTestIds,
                                config->config.CohortIds, config->config.CohortNames, config->config.VersionNumber,
                                config->config.TreatmentIds})
    EXPECT_EQ(id, "");

  // The config member is filled from "Orvane_Config", not from a member called "config".
  // "abTestIds" reaches AbTestIds through the same case-blind match.
  auto named = FeaturesConfig::Read(R"({"Orvane_Config":{"CohortIds":"c1,c2","abTestIds":"t"}})", &error);
  ASSERT_TRUE(named) << error;
  EXPECT_EQ(named->config.CohortIds, "c1,c2");
  EXPECT_EQ(named->config.AbTestIds, "t");
  // The list form splits the stored text at its comma, so "c1,c2" gives two entries while
  // CohortIds keeps the text whole.
  EXPECT_EQ(named->config.CohortIdsToList(), (std::vector<std::string>{"c1", "c2"}));
}

TEST(OffersConfig, TimesAndDatesReadAsTheDocumentWritesThem) {
  std::string error;
  // "from" is written with seconds and "to" without, so both forms are covered: "23:59" reads as
  // 23:59:00.
  auto config = FeaturesConfig::Read(Offers(R"({"type":"1PO","offerConditions":{
      "startDate":"2026-03-01T10:00:00Z","endDate":"2026-03-02T00:00:00Z",
      "activeTime":{"type":"Relative","from":"08:30:00","to":"23:59","duration":60}}})"),
                                     &error);
  ASSERT_TRUE(config) << error;
  const Conditions& conditions = *config->offers[0]->offerConditions;
  EXPECT_EQ(conditions.startDate, engine::DateTime(2026, 3, 1, 10, 0, 0));
  EXPECT_EQ(conditions.startDate.Kind(), engine::DateTimeKind::Utc) << "a \"Z\" text stays UTC";
  EXPECT_EQ(conditions.activeTime->type, ActiveTimeType::Relative);
  EXPECT_EQ(conditions.activeTime->from.value, engine::TimeSpan(8, 30, 0));
  EXPECT_EQ(conditions.activeTime->to.value, engine::TimeSpan(23, 59, 0));
  EXPECT_EQ(conditions.activeTime->duration, 60);
}

// Uses the engine fixture for its log, in which the skipped entries are looked up.
class HighlightTextsTest : public testing_support::EngineTest {};

// A usable entry has exactly one ':'; what stands before it is the key and what follows is the
// text. Other entries are dropped with a warning and do not disturb their neighbours.
TEST_F(HighlightTextsTest, KeysAreLowerCasedAndTrimmedAndMalformedEntriesSkipped) {
  FeatureVisual visual;
  // In turn: " Gold : x2 " becomes key "gold" with "x2"; "Best:Value:Now" has two colons and is
  // skipped; "gold:x3" repeats a key and loses to the first; "Plain" has no colon and is skipped.
  visual.highlightTexts = {" Gold : x2 ", "Best:Value:Now", "gold:x3", "Plain"};
  EXPECT_EQ(visual.GetHighlightTextByKey("gold"), "x2");
  // The key asked for is trimmed and lower-cased too, so "GOLD " finds "gold".
  EXPECT_EQ(visual.GetHighlightTextByKey("GOLD "), "x2") << "the first of two entries of one key is kept";
  // A skipped entry leaves no key behind, not even its first part: asking for it gives the same
  // empty text as an unknown key.
  EXPECT_EQ(visual.GetHighlightTextByKey("best"), "");
  EXPECT_EQ(visual.GetHighlightTextByKey("plain"), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Invalid highlight text format: Best:Value:Now. Expecting only one ':' character."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid highlight text format: Plain."));
  EXPECT_EQ(FeatureVisual().GetHighlightTextByKey("gold"), "");
}

class ShippedOffersTest : public testing_support::EngineTest {};

TEST_F(ShippedOffersTest, TheBuildDefaultAndTheServedDocumentRead) {
  // For each shipped file, the id its first offer must have and the number of steps in that chain.
  // Editing those documents means editing this table.
  const struct {
    const char* path;
    const char* chain;
    size_t steps;
  } documents[] = {{"LiveOps/BuildDefault/OffersConfig.json", "chain_default", 3},
                   {"LiveOps/Served/Offers.json", "chain_spring", 5}};
  for (const auto& d : documents) {
    auto text = engine::Resources::ReadText(d.path);
    ASSERT_TRUE(text) << d.path;
    std::string error;
    auto config = FeaturesConfig::Read(*text, &error);
    ASSERT_TRUE(config) << d.path << ": " << error;
    // The chained offer has to be the first record of the document, since only offers[0] is looked
    // at.
    auto* chain = dynamic_cast<ServerNPO*>(config->offers.at(0).get());
    ASSERT_NE(chain, nullptr) << d.path;
    EXPECT_EQ(chain->id, d.chain);
    EXPECT_TRUE(chain->isChained);
    EXPECT_EQ(chain->Features.size(), d.steps);
    for (const auto& step : chain->Features) {
      auto* offer = dynamic_cast<ServerOffer*>(step.get());
      ASSERT_NE(offer, nullptr) << d.path;
      // The pointer is tested before IsValid() is called, because an offer without a price record
      // may hold none.
      ASSERT_TRUE(offer->price && offer->price->IsValid()) << offer->id;
      for (const auto& entry : offer->reward.items) {
        // A reward refers to its item by id only, so each id must be found in the items of the
        // same document. The game's bridge refuses a whole transaction over one unknown id, as the
        // OrvaneLive tests show.
        const bool known = std::any_of(config->items.begin(), config->items.end(),
                                       [&](const Offers::Item& item) { return item.id == entry.itemId; });
        EXPECT_TRUE(known) << d.path << ": " << entry.itemId;
      }
    }
  }
}

// Shipped as they are, both documents' chained offers can be offered: each
// has a trigger (the event buttons force it) and its campaign holds it.
TEST_F(ShippedOffersTest, EveryFeatureOfTheShippedDocumentsIsActiveInItsCampaign) {
  std::filesystem::create_directories(DataFolder());
  const struct {
    const char* path;
    // Compared as a vector, so the order of the active features counts as well as their ids.
    std::vector<std::string> active;
    const char* campaign;
  } documents[] = {{"LiveOps/BuildDefault/OffersConfig.json", {"chain_default"}, "main"},
                   {"LiveOps/Served/Offers.json", {"chain_spring", "shop_welcome"}, "spring"}};
  for (const auto& d : documents) {
    const std::string text = engine::Resources::ReadText(d.path).value_or("");
    auto config = FeaturesConfig::Read(text);
    ASSERT_TRUE(config) << d.path;
    // A new client for each document, so that features of the first cannot be counted with those
    // of the second.
    FeatureClient client;
    // The configuration is moved into the client and must not be read afterwards; the text it came
    // from is passed beside it.
    client.Process(std::move(*config), text);
    std::vector<std::string> active;
    for (IFeature* feature : client.GetActiveFeatures()) active.push_back(feature->id);
    EXPECT_EQ(active, d.active) << d.path;
    EXPECT_TRUE(client.GetInvalidFeatures().empty()) << d.path;
    // campaignId is not written in the offer's expectations by chance: it shows that the feature
    // was matched to the campaign holding it.
    EXPECT_EQ(client.GetActiveFeatures().at(0)->campaignId, d.campaign) << d.path;
  }
}

}  // namespace
