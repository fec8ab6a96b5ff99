// The product, bundle and offer catalogues, read from their remote records at
// start-up.
#include "game/shop/offers/Catalogues.h"

#include <gtest/gtest.h>

#include "engine/platform/PublisherSdk.h"
#include "game/core/CoreTestContext.h"

namespace {

using engine::LogLevel;
using engine::json::Json;
namespace Sdk = engine::PublisherSdk;

// Boots the three catalogue services over JSON texts placed in the remote configuration, then
// looks definitions up by id and reads the captured log. BootWith carries each test from documents
// to initialised services, and the tests then query the fixture's own service objects. A test
// calls it before its first lookup, since the documents are read during the boot.
class CataloguesTest : public testing_support::CoreServicesTest {
 protected:
  // Boots a context whose remote configuration holds these documents (null: none).
  void BootWith(const char* productDocument, const char* bundleDocument, const char* offerDocument) {
    Json remote = Json::object();
    // The document travels as a string inside its record, so a text that is not valid JSON still
    // fits in a valid configuration; a null pointer leaves the whole record out.
    if (productDocument) remote["ProductRemoteConfig"] = Json{{"ProductJsonConfig", productDocument}};
    if (bundleDocument) remote["BundleRemoteConfig"] = Json{{"BundleJsonConfig", bundleDocument}};
    if (offerDocument) remote["OfferRemoteConfig"] = Json{{"OfferJsonConfig", offerDocument}};
    // Has to come before Boot, during which the catalogues read their documents.
    Sdk::SetRemoteConfiguration(remote);
    CreateContext([this](Services::ServiceLocator& services) {
      services.Add(std::make_unique<RemoteConfigService>()).Add(products).Add(bundles).Add(offers);
    });
    ASSERT_TRUE(Boot());
    // Initialisation has to succeed for missing and malformed documents too, as every test here
    // boots this way.
    ASSERT_TRUE(products.IsInitialized());
    ASSERT_TRUE(bundles.IsInitialized());
    ASSERT_TRUE(offers.IsInitialized());
  }

  ProductService products;
  BundleService bundles;
  Offers::OfferService offers;
};

TEST_F(CataloguesTest, EachCatalogueAnswersTheDefinitionsOfItsDocumentById) {
  BootWith(R"({"Products": [{"Id": "gems_small", "ItemId": "Diamonds", "Metadata": {"tier": "1"}},
                            {"Id": "coins_small", "ItemId": "BlueCoins"}]})",
           R"({"Bundles": [{"BundleId": "starter", "Items": [{"ProductId": "gems_small", "Amount": 3},
                                                             {"ProductId": "coins_small", "Amount": 2}]}]})",
           R"({"Offers": [{"Id": "weekend", "IsEnabled": true,
                           "OfferPurchases": [{"PurchaseId": "starter_buy", "PurchaseStockAmount": 5}],
                           "Metadata": {"banner": "red"}}]})");

  const ProductDefinition* gems = products.GetDefinition("gems_small");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->ItemId, ItemNames::Diamonds);
  EXPECT_EQ(gems->Metadata, (std::map<std::string, std::string>{{"tier", "1"}}));
  ASSERT_NE(products.GetDefinition("coins_small"), nullptr);
  EXPECT_EQ(products.GetDefinition("coins_small")->ItemId, ItemNames::BlueCoins);

  const BundleDefinition* starter = bundles.GetDefinition("starter");
  ASSERT_NE(starter, nullptr);
  // Compared as a vector, so the items must keep the order of the document as well as their
  // amounts.
  EXPECT_EQ(starter->Items, (std::vector<BundleItem>{{"gems_small", 3}, {"coins_small", 2}}));

  const Offers::OfferDefinition* weekend = offers.GetDefinition("weekend");
  ASSERT_NE(weekend, nullptr);
  EXPECT_TRUE(weekend->IsEnabled);
  EXPECT_EQ(weekend->OfferPurchases, (std::vector<Offers::OfferPurchase>{{"starter_buy", 5}}));
  EXPECT_EQ(weekend->Metadata.at("banner"), "red");

  // Ids are exact: another catalogue's id, another case, or none at all are not held.
  EXPECT_EQ(products.GetDefinition("starter"), nullptr);
  EXPECT_EQ(products.GetDefinition("GEMS_SMALL"), nullptr);
  EXPECT_EQ(bundles.GetDefinition(""), nullptr);
  EXPECT_EQ(offers.GetDefinition("weekday"), nullptr);
  // No catalogue here defines the id starter_buy, yet no error is logged: loading does not demand
  // that an offer's purchase ids exist in the other catalogues.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CataloguesTest, MissingDocumentsGiveEmptyCataloguesWithoutComplaint) {
  BootWith(nullptr, nullptr, nullptr);
  EXPECT_EQ(products.GetDefinition("gems_small"), nullptr);
  EXPECT_EQ(bundles.GetDefinition("starter"), nullptr);
  EXPECT_EQ(offers.GetDefinition("weekend"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CataloguesTest, ABrokenDocumentIsLoggedAndEmptiesOnlyItsOwnCatalogue) {
  // The first text lacks its closing brackets, so even its complete gems_small entry is dropped;
  // the second is valid JSON, but an array where an object is expected. Both count as malformed.
  BootWith(R"({"Products": [{"Id": "gems_small", "ItemId": "Diamonds"})", R"([1, 2])",
           R"({"Offers": [{"Id": "weekend", "IsEnabled": true}]})");
  EXPECT_EQ(products.GetDefinition("gems_small"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The product catalogue is malformed"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The bundle catalogue is malformed"));
  // This offer has only an id and a flag, so purchases and metadata may be left out of a document.
  ASSERT_NE(offers.GetDefinition("weekend"), nullptr);
  EXPECT_TRUE(offers.GetDefinition("weekend")->IsEnabled);
}

TEST_F(CataloguesTest, AnIdNamedTwiceKeepsItsFirstDefinitionAndTheRest) {
  BootWith(R"({"Products": [{"Id": "gems_small", "ItemId": "Diamonds"},
                            {"Id": "gems_small", "ItemId": "BlueCoins"},
                            {"Id": "gems_big", "ItemId": "Diamonds"}]})",
           nullptr, nullptr);
  ASSERT_NE(products.GetDefinition("gems_small"), nullptr);
  // Diamonds stays and BlueCoins is dropped; loading then goes on to gems_big, so a duplicate
  // costs one entry and not the catalogue.
  EXPECT_EQ(products.GetDefinition("gems_small")->ItemId, ItemNames::Diamonds);
  EXPECT_NE(products.GetDefinition("gems_big"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The product catalogue names gems_small twice; the first is kept."));
}

}  // namespace
