// The live-ops client's tester screen, opened from the SDK debugger's page:
// what it lists of the client's offers, campaigns and shop, and what a
// tester does with it (fire triggers, edit time windows, reset, reload,
// shorten the configuration request's time-out).
#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/liveops/LiveOpsDebugScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/platform/Clipboard.h"
#include "game/debug/liveops/LiveOpsDebugSections.h"
#include "game/debug/liveops/LiveOpsDebugTemplates.h"
#include "game/debug/sdk/Debugger.h"
#include "game/liveops/features/FeatureClient.h"
#include "game/liveops/features/FrequencyConditions.h"
#include "game/liveops/features/TimeConditions.h"
#include "game/liveops/sdk/ConfigLoader.h"
#include "game/liveops/sdk/OffersSource.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/liveops/sdk/ShopManager.h"
#include "support/EngineTest.h"

namespace {

using namespace Orvane::Live::Debugger;

// Builds one offer as JSON text, with the id used as its name too. `extra` is spliced in just
// before the closing brace, so it must begin with its own comma. Nothing is escaped: ids and
// triggers must be plain words.
std::string Offer(const std::string& id, const std::vector<std::string>& triggers, const std::string& extra = "") {
  std::string list;
  // The separator carries the opening quote: {"Open", "menu"} becomes "Open", "menu" with its
  // quotes, and no triggers leave an empty array.
  for (const auto& trigger : triggers) list += (list.empty() ? "\"" : ", \"") + trigger + "\"";
  return R"({"type": "1PO", "id": ")" + id + R"(", "name": ")" + id + R"(", "triggers": [)" + list +
         R"(], "price": {"type": "FREE"}, "reward": {"items": [{"itemId": "gems", "quantity": 5}]})" + extra + "}";
}

// The names count up from offer0 in document order, so an entry's name tells its place in the
// whole list: the paging test reads its page bounds from that.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> offers;
  for (int i = 0; i < count; ++i) offers.push_back(Offer("offer" + std::to_string(i), {"open"}));
  return offers;
}

// Tests call Start and then Open, in that order: Open needs the client running to find the page's
// button. The helpers below turn the widgets into plain strings so that a failed check prints what
// was on screen.
class LiveOpsDebugScreenTest : public testing_support::EngineTest {
 protected:
  // The simulated time-out lasts for the process: the next test starts without one.
  void TearDown() override {
    ::DebuggerSimulationTimeout::SetTimeout(0);
    EngineTest::TearDown();
  }
  // The client started on a cached document of `offers`.
  void Start(const std::vector<std::string>& offers, const std::string& more = "") {
    // `more` lands after the offers array but still inside the root object, so like `extra` it
    // must begin with a comma, as the campaign test's does.
    std::string list;
    for (const auto& offer : offers) list += (list.empty() ? "" : ",") + offer;
    ASSERT_TRUE(engine::File::WriteAllText(engine::File::Combine(DataFolder(), OffersSource::kCacheFileName),
                                           R"({"items": [{"id": "gems", "name": "Gems"}], "offers": [)" + list + "]" +
                                               more + "}"));
    // The templates must be registered before the screen can be made; one test also looks up
    // DebugScreen::kTemplate itself right after Start.
    Templates::RegisterAll();
    // The client starts asynchronously. It reads the cache file while starting, so the file is
    // written first, and the frames are run here until the task is done.
    engine::Task<void> start = OrvaneLive::Initialize(nullptr, nullptr);
    ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }));
  }
  // A tester's way in: the SDK debugger's live-ops page, then its button; the
  // sections fill at the screen's first frame.
  DebugScreen* Open() {
    // Open returns a value, so it can't use the fatal ASSERT macros, which need a void function.
    // It records the failure and returns null by hand, and the callers assert on the result.
    Debugger::Screen* page = Debugger::DebuggerCanvas::Instance().ShowPage("OrvaneLive");
    EXPECT_TRUE(page && page->Find("Open OrvaneLive Debugger"));
    if (!page) return nullptr;
    page->Tap("Open OrvaneLive Debugger");
    Frame();
    return DebugScreen::Instance();
  }
  // An entry without a label gives "-" and is not skipped, so the result keeps the length and
  // order of the entries.
  static std::vector<std::string> LabelNames(const SubHeader& subHeader) {
    std::vector<std::string> names;
    for (const auto& entry : subHeader.LiveDebugUis) names.push_back(entry->label ? entry->label->Name() : "-");
    return names;
  }
  // Lists the rows' keys in order, with a star after those a tester can edit, so one comparison
  // checks order and kind together. A row with neither component adds nothing; a position here
  // matches an index into `pairs` only when no such row comes before it.
  static std::vector<std::string> Keys(const OrvaneLiveDebugUI& entry) {
    std::vector<std::string> keys;
    for (const auto& row : entry.pairs) {
      if (auto* value = row->GetComponent<DebuggerKeyValuePair>()) keys.push_back(value->_key->GetText());
      if (auto* input = row->GetComponent<DebuggerKeyInputPair>()) keys.push_back(input->_key->GetText() + "*");
    }
    return keys;
  }
  static std::string TabText(DebugScreen& screen) { return screen._messageTab->_message->GetText(); }
  // Asks for the state in the hierarchy, so the bar also counts as hidden while the screen around
  // it is closed.
  static bool TabShown(DebugScreen& screen) { return screen._messageTab->GetGameObject().ActiveInHierarchy(); }
};

TEST_F(LiveOpsDebugScreenTest, TheDebuggerButtonMakesTheScreenOnceAndShowsItAgainAfterItsClose) {
  Start({Offer("a", {"open"}), Offer("b", {"menu"})});
  // Held by a handle: the leftover is freed once destroyed.
  engine::Ref<engine::GameObject> leftover = engine::Instantiate(*engine::Templates::Find(DebugScreen::kTemplate));
  // The leftover was instantiated by hand, outside the debugger's button. The first opening must
  // clear it and make its own screen, or two would exist at once.
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(leftover) << "a screen made before the first opening goes";
  EXPECT_EQ(OrvaneLiveDebuggerManager::Instance().Screen(), screen);
  EXPECT_TRUE(screen->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(TabShown(*screen)) << "the message bar waits for a message";
  EXPECT_FALSE(screen->_noServices->ActiveSelf()) << "both clients are on in the shipped settings";
  EXPECT_EQ(LabelNames(*screen->_offersSection->_active), (std::vector<std::string>{"a", "b"}));

  // Closing only deactivates the screen. The second tap must therefore find the same instance,
  // still with its two entries: a second fill that appended would leave four.
  screen->_close->onClick.Invoke();
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
  Debugger::DebuggerCanvas::Instance().ShowPage("OrvaneLive")->Tap("Open OrvaneLive Debugger");
  Frame();
  EXPECT_EQ(DebugScreen::Instance(), screen) << "the same screen, not filled a second time";
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
  EXPECT_EQ(screen->_offersSection->_active->LiveDebugUis.size(), 2u);
}

// Fifty offers a page: pages step only within the list, and each shows its slice.
TEST_F(LiveOpsDebugScreenTest, ActiveOffersArePagedByFifty) {
  // One row of the paging table. 120 offers split into 50, 50 and 20, so three bullets and a last
  // page from offer100 to offer119; 51 leave a single entry on page two, whose first and last
  // names are then the same.
  struct Case {
    int features;
    size_t bullets;  // 0: no paginator shown
    std::vector<std::string> lastPage;  // first and last names on the last page
  };
  // Exactly 50 is the boundary: everything fits on one page, and the paginator stays hidden
  // without bullets.
  for (const Case& c : {Case{120, 3, {"offer100", "offer119"}}, Case{50, 0, {"offer0", "offer49"}},
                        Case{51, 2, {"offer50", "offer50"}}}) {
    SCOPED_TRACE(c.features);
    // The cases share one test body, so the engine is reset between them. The clock and data
    // folder are set again after the reset and before Start, which writes its cache file under
    // that folder.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    engine::Application::SetPersistentDataPath(DataFolder());
    Start(Numbered(c.features));
    DebugScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    OffersSubHeader& active = *screen->_offersSection->_active;
    EXPECT_EQ(active._count->GetText(), std::to_string(c.features));
    OrvaneLivePaginationDebugger* paginator = active.Paginator();
    ASSERT_NE(paginator, nullptr);
    EXPECT_EQ(paginator->GetGameObject().ActiveSelf(), c.bullets > 0);
    EXPECT_EQ(paginator->Bullets().size(), c.bullets);
    // The loop starts at 1 because the first page already shows: three bullets need two taps. With
    // no bullets it does not run.
    for (size_t i = 1; i < c.bullets; ++i) paginator->_next->onClick.Invoke();
    // The cast comes before the subtraction, and zero bullets are handled apart, so the single
    // unpaged list counts as page 0 and not as -1.
    const int32_t lastPage = c.bullets > 0 ? static_cast<int32_t>(c.bullets) - 1 : 0;
    EXPECT_EQ(paginator->CurrentPageIndex, lastPage);
    paginator->_next->onClick.Invoke();
    EXPECT_EQ(paginator->CurrentPageIndex, lastPage) << "no page past the last";
    std::vector<std::string> names = LabelNames(active);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ((std::vector<std::string>{names.front(), names.back()}), c.lastPage);
    // Compares two truths per bullet, so it fails both when the current page's bullet is not
    // marked and when another one is.
    for (size_t i = 0; i < paginator->Bullets().size(); ++i)
      EXPECT_EQ(paginator->Bullets()[i]->color == paginator->_selected, static_cast<int32_t>(i) == lastPage);
    EXPECT_EQ(paginator->GetTransform().GetSiblingIndex(), paginator->GetTransform().Parent()->ChildCount() - 1)
        << "the paginator follows the entries";
    if (c.bullets > 0) {
      // One step back from the last page reaches a full one: offer50 to offer99 of 120, or offer0
      // to offer49 of 51.
      paginator->_previous->onClick.Invoke();
      EXPECT_EQ(paginator->CurrentPageIndex, lastPage - 1);
      EXPECT_EQ(active.LiveDebugUis.size(), 50u);
    }
  }
}

// An offer's rows, its label's fold and copy, and the time window a tester edits in memory.
TEST_F(LiveOpsDebugScreenTest, AnOffersRowsShowItsConditionsAndItsTimeWindowIsEditedInMemory) {
  Start({Offer("timed", {"Open", "menu"},
               R"(, "offerConditions": {"capping": 3, "frequency": 2, "cooldownAfterPurchaseInHours": 24,
                  "startDate": "2026-01-01T00:00:00Z", "endDate": "2027-01-01T00:00:00Z",
                  "activeTime": {"type": "Relative", "from": "08:00", "to": "20:00", "duration": 90},
                  "day": ["Monday", "Friday"]})")});
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto& entries = screen->_offersSection->_active->LiveDebugUis;
  ASSERT_EQ(entries.size(), 1u);
  // The cast is unchecked: it relies on the active offers' entries being OffersDebugUI.
  auto& entry = static_cast<OffersDebugUI&>(*entries[0]);
  // The edits below address rows by their index in this list: 7 start date, 8 end date, 9 days, 10
  // from, 11 to, 12 duration. A row added or moved here shifts those numbers.
  EXPECT_EQ(Keys(entry), (std::vector<std::string>{"ID", "Name", "Multiplier", "Triggers", "Frequency", "Capping",
                                                   "Cool Down in Hours", "Start Date*", "End Date*", "Days*", "From*",
                                                   "To*", "Duration*"}));
  EXPECT_EQ(entry.pairs[3]->GetComponent<DebuggerKeyValuePair>()->_value->GetText(), "Open,menu");
  EXPECT_EQ(entry.pairs[9]->GetComponent<DebuggerKeyInputPair>()->_input->GetText(), "Monday,Friday");

  Label& label = *entry.label;
  EXPECT_FALSE(label.IsOpen());
  EXPECT_FALSE(entry.pairs[0]->ActiveSelf()) << "a label starts closed";
  // The tests raise the widgets' events directly, where a tap would. Opening the label shows the
  // rows and turns the arrow by half a turn.
  label._toggle->onValueChanged.Invoke(true);
  EXPECT_TRUE(entry.pairs[0]->ActiveSelf());
  EXPECT_EQ(label._arrow->LocalEulerAngles().z, 180.0f);
  label._button->onClick.Invoke();
  // The searched text has no space after the colon although the cached document has one, so the
  // copy is written out anew from the offer and is not the document's own text.
  EXPECT_NE(engine::Clipboard::GetText().find(R"("id":"timed")"), std::string::npos) << engine::Clipboard::GetText();
  EXPECT_EQ(TabText(*screen), "timed data copied to clipboard");
  EXPECT_TRUE(TabShown(*screen));

  // The condition the rows write to. The checks below read it and not the input fields, so they
  // show that an edit got through.
  TimeConditions& window = *entry.timeCondition;
  // Setting the text without notice leaves onEndEdit as the only event, so one call stands for one
  // finished edit.
  const auto edit = [&](size_t row, const std::string& text) {
    engine::InputField& input = *entry.pairs[row]->GetComponent<DebuggerKeyInputPair>()->_input;
    input.SetTextWithoutNotify(text);
    input.onEndEdit.Invoke(text);
  };
  // The window's type follows from its duration: 0 turns the relative window absolute, and 45
  // turns it back to relative.
  edit(12, "0");
  EXPECT_EQ(window.type, ActiveTimeType::Absolute) << "no duration: an absolute window";
  EXPECT_EQ(window.durationInMinutes, 0);
  edit(12, "45");
  EXPECT_EQ(window.type, ActiveTimeType::Relative);
  EXPECT_EQ(window.durationInMinutes, 45);
  // Names are read whatever their case and with a space after the comma. The new list replaces the
  // old one: Monday and Friday are gone.
  edit(9, "Sunday, tuesday");
  EXPECT_EQ(window.activeDays, (std::vector<engine::DayOfWeek>{engine::DayOfWeek::Sunday, engine::DayOfWeek::Tuesday}));
  edit(10, "09:30");
  EXPECT_EQ(window.from, engine::TimeSpan(9, 30, 0));
  edit(8, "2026-06-01T12:00:00Z");
  EXPECT_EQ(window.end, *engine::DateTime::ParseIso("2026-06-01T12:00:00Z"));

  // Texts that do not read leave the window as it was.
  for (const auto& [row, text] : std::vector<std::pair<size_t, std::string>>{
           {7, "soon"}, {9, "Sunday,Someday"}, {10, "25:00"}, {11, "x"}, {12, "abc"}}) {
    SCOPED_TRACE(text);
    // Counted before the edit, so the check asks for exactly one more error per refused text,
    // whatever was logged earlier.
    const size_t errors = log.Count(engine::LogLevel::Error);
    edit(row, text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), errors + 1);
  }
  EXPECT_EQ(window.start, *engine::DateTime::ParseIso("2026-01-01T00:00:00Z"));
  // Still Sunday and Tuesday from the accepted edit. One unknown name refuses the whole text:
  // keeping the readable part of "Sunday,Someday" would have left one day.
  EXPECT_EQ(window.activeDays.size(), 2u);
  EXPECT_EQ(window.from, engine::TimeSpan(9, 30, 0));
  EXPECT_EQ(window.durationInMinutes, 45);

  // A reload drops the features the screen was filled from: its rows write nowhere.
  const uint64_t generation = OrvaneLive::FeatureClient().Generation();
  DebuggerHotReload::HotReload();
  // The reload finishes some frames later; a changed generation tells that the client has new
  // features. Editing before that would still reach the old offer.
  ASSERT_TRUE(RunUntil([&] { return OrvaneLive::FeatureClient().Generation() != generation; }));
  edit(12, "5");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the offer is gone since the client reloaded"));
}

// One button per trigger however many offers list it, counted from the first offer's frequency condition.
TEST_F(LiveOpsDebugScreenTest, TriggerButtonsFireTheirTriggerCountAndAreResetWithTheOffers) {
  // Four mentions of three distinct triggers: "open" is listed twice and must give one button. The
  // buttons come in the order the triggers are first met.
  Start({Offer("first", {"open"}, R"(, "offerConditions": {"frequency": 1, "capping": 5})"),
         Offer("second", {"open", "menu"}), Offer("third", {"shop"})});
  FrequencyConditions& frequency = *OrvaneLive::FeatureClient().GetActiveFeatures()[0]->GetCondition<FrequencyConditions>();
  // Both increments happen before Open because the buttons take their starting count when the
  // sections are filled.
  frequency.IncrementTrigger();
  frequency.IncrementTrigger();
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  TriggersSection& triggers = *screen->_offersSection->_triggers;
  ASSERT_EQ(triggers.Buttons().size(), 3u);
  std::vector<std::string> texts;
  for (const auto& button : triggers.Buttons()) texts.push_back(button->_triggerText->GetText());
  EXPECT_EQ(texts, (std::vector<std::string>{"open", "menu", "shop"}));
  EXPECT_EQ(triggers.Buttons()[0]->Count(), 2) << "from the first offer's frequency condition";
  EXPECT_EQ(triggers.Buttons()[1]->Count(), 0);
  // Three buttons at two a line make two lines, the second holding only "shop".
  EXPECT_EQ(triggers._content->ChildCount(), 2) << "two buttons a line";

  TriggerButton& open = *triggers.Buttons()[0];
  open._button->onClick.Invoke();
  EXPECT_EQ(TabText(*screen), "Triggered Offers by open\n\n");
  ASSERT_EQ(screen->OfferMessages().size(), 3u) << "one line per active offer";
  EXPECT_EQ(screen->OfferMessages()[0]->_name->GetText(), "first");
  EXPECT_EQ(screen->OfferMessages()[0]->_info->GetText(), "Triggers: 1 / 1 - Capping: 2 / 5");
  EXPECT_EQ(screen->OfferMessages()[1]->_info->GetText(), "") << "no frequency condition";
  // The per-offer part counts all three active offers, though only two of them list "open": 2 + 1
  // + 3 = 6.
  EXPECT_EQ(open.Count(), 2 + 1 + 3) << "the fired event, then one per active offer";
  EXPECT_EQ(open._countText->GetText(), "6");

  // Fired on the client and not through the button, so there is no per-offer part: the count goes
  // from 0 to 1.
  OrvaneLive::FeatureClient().Trigger("menu");
  EXPECT_EQ(triggers.Buttons()[1]->Count(), 1) << "a firing from elsewhere is counted too";

  // Closing the bar also drops its offer lines, so the next message does not start below old ones.
  screen->_messageTab->_close->onClick.Invoke();
  EXPECT_FALSE(TabShown(*screen));
  EXPECT_TRUE(screen->OfferMessages().empty());

  MainButtonsSection* reset = screen->GetComponentInChildren<MainButtonsSection>();
  ASSERT_NE(reset, nullptr);
  reset->_reset->onClick.Invoke();
  EXPECT_EQ(TabText(*screen), "All offers have been reset");
  // The reset is checked at both ends: in the offer's own condition, read through the reference
  // taken before the screen opened, and in the texts of the buttons.
  EXPECT_EQ(frequency.TriggerCount(), 0);
  EXPECT_EQ(frequency.TriedCount(), 0);
  for (const auto& button : triggers.Buttons()) EXPECT_EQ(button->_countText->GetText(), "0");
}

TEST_F(LiveOpsDebugScreenTest, TheSimulatedTimeOutTakesWholeNumbersOnlyAndKeepsTheLastOne) {
  Start({Offer("a", {"open"})});
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Two classes share this short name: the screen's input component in the debugger's namespace
  // and the global one that holds the value. With the using directive above, an unqualified name
  // would be ambiguous, so both are spelled out.
  auto* timeout = screen->GetComponentInChildren<Orvane::Live::Debugger::DebuggerSimulationTimeout>();
  ASSERT_NE(timeout, nullptr);
  engine::InputField& input = *timeout->_input;
  EXPECT_EQ(input.placeholder->GetText(), "5000");
  struct Step {
    std::string text;
    int32_t expected;
    bool refused;
  };
  // The steps build on each other, as a refused text must keep the value before it: the empty text
  // keeps 250, and 99999999999, beyond the 32-bit maximum of 2147483647, keeps -40. Zero and
  // negative numbers are accepted.
  for (const Step& step : {Step{"250", 250, false}, Step{"", 250, true}, Step{"0", 0, false},
                           Step{"-40", -40, false}, Step{"99999999999", -40, true}}) {
    SCOPED_TRACE(step.text);
    // Cleared at each step, or the error of an earlier refused text would count for a later
    // accepted one.
    log.Clear();
    input.SetText(step.text);
    EXPECT_EQ(::DebuggerSimulationTimeout::Timeout(), step.expected);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Invalid input. Please enter a valid integer."), step.refused);
  }
  input.SetText("7a");
  EXPECT_EQ(input.GetText(), "7") << "the field takes whole numbers only";
  EXPECT_EQ(::DebuggerSimulationTimeout::Timeout(), 7);
}

TEST_F(LiveOpsDebugScreenTest, TheShopCampaignAndReloadButtonsReachTheClient) {
  // The offer names its campaign by name, while the campaign lists its offers by id. The document
  // holds no shop, so the shop checks below take their expected values from the ShopManager.
  Start({Offer("a", {"open"}, R"(, "campaign": "spring")")},
        R"(, "campaigns": [{"id": "c1", "name": "spring", "offerIds": ["a"],
            "campaignConditions": {"purchaseLimit": 2}}])");
  DebugScreen* screen = Open();
  ASSERT_NE(screen, nullptr);

  CampaignSubHeader& campaigns = *screen->_campaignSection->_campaigns;
  EXPECT_EQ(campaigns._count->GetText(), "1");
  ASSERT_EQ(campaigns.LiveDebugUis.size(), 1u);
  EXPECT_EQ(Keys(*campaigns.LiveDebugUis[0]), (std::vector<std::string>{"Id", "Name", "OffersId", "Purchase limit"}));

  const ShopManager& shop = OrvaneLive::ShopManager();
  ShopSection& section = *screen->_shopSection;
  EXPECT_EQ(section._shopId->GetText(), "<b>Shop ID:</b> " + shop.GameShop().id);
  EXPECT_EQ(section._defaultShop->GetText(),
            std::string("<b>Default Shop:</b> ") + (shop.Source() == DocumentSource::BuildDefault ? "True" : "False"));
  EXPECT_EQ(section._subheader->_count->GetText(), std::to_string(shop.GameShop().sections.size()));
  ASSERT_EQ(section._subheader->LiveDebugUis.size(), shop.GameShop().sections.size());
  // The product checks run only if the shop has a first section with a product; otherwise there is
  // no product view to look at.
  if (!shop.GameShop().sections.empty() && !shop.GameShop().sections[0].products.empty()) {
    const auto& entry = *section._subheader->LiveDebugUis[0];
    auto* product = entry.pairs[3]->GetComponent<ShopProductDebug>();
    ASSERT_NE(product, nullptr) << "the product views follow the section's three rows";
    EXPECT_EQ(product->Rows()[0]->GetComponent<ShopProductLabel>()->_text->GetText(),
              "<b>ID:</b> " + shop.GameShop().sections[0].products[0].id);
    EXPECT_FALSE(product->Rows()[0]->ActiveSelf()) << "a product starts folded";
    // The button copies the shop's configuration text as the manager keeps it, so the clipboard is
    // compared with RemoteConfig in full.
    section._source.copyData->onClick.Invoke();
    EXPECT_EQ(engine::Clipboard::GetText(), shop.RemoteConfig);
    EXPECT_EQ(TabText(*screen), "Shop Server data copied to clipboard");
  }

  ResetCampaignsButton* resetCampaigns = screen->GetComponentInChildren<ResetCampaignsButton>();
  ASSERT_NE(resetCampaigns, nullptr);
  int resets = 0;
  // The event belongs to the class and not to one button, so the test can listen without the
  // instance. The counter shows that one tap raises it once.
  auto heard = ResetCampaignsButton::OnResetCampaigns.Subscribe([&] { ++resets; });
  resetCampaigns->_reset->onClick.Invoke();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(TabText(*screen), "All campaigns have been reset");

  const uint64_t generation = OrvaneLive::FeatureClient().Generation();
  screen->GetComponentInChildren<DebuggerHotReload>()->_hotReload->onClick.Invoke();
  // The message is there right after the tap, while the reload itself is still to finish: only the
  // changed generation, awaited below, shows that it did.
  EXPECT_EQ(TabText(*screen), "OrvaneLive Hot Reloaded");
  ASSERT_TRUE(RunUntil([&] { return OrvaneLive::FeatureClient().Generation() != generation; }));
}

}  // namespace
#endif
