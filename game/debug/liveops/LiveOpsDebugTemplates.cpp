/*
 * Builds the tester screen's object tree in code and registers it as a template under
 * DebugScreen::kTemplate. Small helpers make sized rows, columns, texts and buttons; the section
 * builders combine them, add the behaviours and fill the public references that those behaviours
 * read in Awake and Init. Parts that repeat, such as labels, key rows, products, bullets, trigger
 * buttons and offer lines, are stored as prefabs to be instantiated later. Children are laid out
 * in the order they are added, so the order of calls in the builders is the order on screen.
 */
#include "game/debug/liveops/LiveOpsDebugTemplates.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/debug/liveops/LiveOpsDebugScreen.h"
#include "game/debug/liveops/LiveOpsDebugSections.h"
#include "game/ui/screens/TemplateParts.h"

namespace Orvane::Live::Debugger::Templates {
namespace {

using engine::GameObject;
using engine::Vector2;
using TemplateParts::At;
using TemplateParts::Child;
using TemplateParts::Fill;
using TemplateParts::RectOf;
using TemplateParts::TextAt;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

// Shared width of the rows and columns. On the 1080 wide screen it leaves 40 at each side, and the
// offsets inside a row are chosen to stay within 500 either way of its middle.
constexpr float kWidth = 1000;
constexpr engine::Color kBackground{0.93f, 0.93f, 0.95f};
constexpr engine::Color kHeader{0.2f, 0.3f, 0.5f};
constexpr engine::Color kEntry{0.75f, 0.8f, 0.9f};
constexpr engine::Color kRow{0.98f, 0.98f, 0.98f};
constexpr engine::Color kButton{0.3f, 0.55f, 0.35f};

// A row of a column: its height is its own, its width the column's.
void Sized(GameObject& go, float height) {
  RectOf(go).SetSizeDelta({kWidth, height});
  // A column made by Stack controls its children's heights, so it takes this preferred height and
  // not the rectangle's. Without it the row would have no height of its own to report.
  go.AddComponent<engine::LayoutElement>()->preferredHeightValue = height;
}

engine::VerticalLayoutGroup* Stack(GameObject& go, float spacing) {
  auto* column = go.AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = spacing;
  // Spare height is not shared out among the rows, so each keeps its preferred height. Controlling
  // height and width also lets nested columns pass their own total up to the column around them.
  column->childForceExpandHeight = false;
  column->childControlHeight = true;
  column->childControlWidth = true;
  return column;
}

// A row of children at their own sizes.
void Line(GameObject& go, float spacing) {
  auto* row = go.AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = spacing;
  row->childForceExpandWidth = false;
  // With width and height left uncontrolled, children keep the size set on their rectangles and
  // only their positions come from the row. Children of such a row therefore need an explicit
  // size.
  row->childControlWidth = false;
  row->childControlHeight = false;
}

// A child column that grows with what it holds.
GameObject* Column(GameObject& parent, const char* name, float spacing = 4) {
  GameObject* column = Child(parent, name, {kWidth, 0});
  Stack(*column, spacing);
  return column;
}

// Sets a dark text colour, so callers that place the text on a dark row or a button have to set a
// light colour afterwards.
engine::Text* LeftText(GameObject& parent, const char* name, Vector2 position, Vector2 size, float fontSize = 26) {
  engine::Text* text = TextAt(parent, name, position);
  RectOf(text->GetGameObject()).SetSizeDelta(size);
  text->alignment = engine::Text::Alignment::Left;
  text->fontSize = fontSize;
  text->color = {0.1f, 0.1f, 0.1f};
  return text;
}

engine::Button* LabelledButton(GameObject& parent, const char* name, const char* label, Vector2 position,
                               Vector2 size) {
  GameObject* go = At(parent, name, position, size);
  Fill(*go, kButton);
  auto* button = go->AddComponent<engine::Button>();
  engine::Text* text = TextChild(*go, "Text");
  text->SetText(label);
  text->fontSize = 24;
  return button;
}

// The title is 880 wide and shifted right by 40, so it begins at -400 and leaves the left end of
// the row free for the fold arrow at -465.
GameObject* TitleRow(GameObject& parent, const char* name, const char* title) {
  GameObject* row = Child(parent, name);
  Sized(*row, 56);
  Fill(*row, kHeader);
  engine::Text* text = LeftText(*row, "Title", {40, 0}, {kWidth - 120, 56}, 30);
  text->color = {1, 1, 1};
  text->SetText(title);
  return row;
}

// With positions as centres, the parts sit side by side: fold -490 to -440, icon -433 to -387,
// name -370 to 330 and the copy button 370 to 490. Widening one of them means moving its
// neighbours.
engine::Prefab LabelTemplate() {
  return UiPrefab("Label", [](GameObject& go) {
    Sized(go, 56);
    Fill(go, kEntry);
    auto* label = go.AddComponent<Label>();
    GameObject* fold = At(go, "Fold", {-465, 0}, {50, 50});
    Fill(*fold, {0.4f, 0.4f, 0.5f});
    label->_toggle = fold->AddComponent<engine::Toggle>();
    // Starts folded, and sets the value without raising onValueChanged, so no handler runs for the
    // initial state.
    label->_toggle->SetIsOnWithoutNotify(false);
    GameObject* arrow = At(*fold, "Arrow", {0, 0}, {24, 24});
    arrow->AddComponent<engine::Image>()->sprite = "Debug/Arrow";
    label->_arrow = &arrow->GetTransform();
    GameObject* icon = At(go, "OfferIcon", {-410, 0}, {46, 46});
    label->_offerIcon = icon->AddComponent<engine::Image>();
    label->_sprites = {"Debug/OfferIcon", "Debug/TwoPOIcon", "Debug/NpoIcon", "Debug/SpinIcon"};
    // Starts hidden, so an entry that has no icon to show needs no extra step.
    icon->SetActive(false);
    label->_text = LeftText(go, "Name", {-20, 0}, {700, 56}, 28);
    label->_button = LabelledButton(go, "Copy", "Copy", {430, 0}, {120, 44});
  });
}

// The key covers -470 to -50 and the value -30 to 490, which leaves a gap of 20 between them.
// KeyInputTemplate uses the same split, so both kinds of row line up.
engine::Prefab KeyValueTemplate() {
  return UiPrefab("DebuggerKeyValuePair", [](GameObject& go) {
    Sized(go, 40);
    Fill(go, kRow);
    auto* pair = go.AddComponent<DebuggerKeyValuePair>();
    pair->_key = LeftText(go, "Key", {-260, 0}, {420, 40});
    pair->_value = LeftText(go, "Value", {230, 0}, {520, 40});
  });
}

engine::InputField* Input(GameObject& parent, Vector2 position, Vector2 size) {
  GameObject* go = At(parent, "InputField", position, size);
  Fill(*go, {1, 1, 1});
  auto* field = go->AddComponent<engine::InputField>();
  // The typed text and the placeholder share the field's whole area, as an input field shows the
  // placeholder only while it is empty. The placeholder is greyed to tell the two apart.
  field->textComponent = LeftText(*go, "Text", {0, 0}, size);
  field->placeholder = LeftText(*go, "Placeholder", {0, 0}, size);
  field->placeholder->color = {0.55f, 0.55f, 0.55f};
  return field;
}

engine::Prefab KeyInputTemplate() {
  return UiPrefab("DebuggerKeyInputPair", [](GameObject& go) {
    Sized(go, 48);
    Fill(go, kRow);
    auto* pair = go.AddComponent<DebuggerKeyInputPair>();
    pair->_key = LeftText(go, "Key", {-260, 0}, {420, 48});
    pair->_input = Input(go, {230, 0}, {520, 42});
  });
}

// The three prefabs have the same type and are matched by position, so swapping two of them would
// compile and give entries the wrong rows.
EntryTemplates Entries() { return {LabelTemplate(), KeyValueTemplate(), KeyInputTemplate()}; }

engine::Prefab ProductTemplate() {
  return UiPrefab("ShopProductDebug", [](GameObject& go) {
    // The height starts at 0 because the product is itself a column: its rows give it its height
    // once it stands in the section's content.
    RectOf(go).SetSizeDelta({kWidth, 0});
    Stack(go, 2);
    auto* product = go.AddComponent<ShopProductDebug>();
    GameObject* head = Child(go, "Head");
    Sized(*head, 44);
    Fill(*head, kEntry);
    product->_toggle = head->AddComponent<engine::Toggle>();
    product->_toggle->SetIsOnWithoutNotify(false);
    GameObject* arrow = At(*head, "Arrow", {-465, 0}, {24, 24});
    arrow->AddComponent<engine::Image>()->sprite = "Debug/Arrow";
    product->_arrow = &arrow->GetTransform();
    LeftText(*head, "Title", {20, 0}, {880, 44})->SetText("Product");
    // Kept as a prefab and not built as a child, so that a product can have as many label rows as
    // it needs. The key and value rows below follow the same scheme.
    product->_productLabel = UiPrefab("ShopProductLabel", [](GameObject& row) {
      Sized(row, 36);
      row.AddComponent<ShopProductLabel>()->_text = LeftText(row, "Text", {20, 0}, {920, 36});
    });
    product->_keyValue = KeyValueTemplate();
  });
}

// The number of entries and the fold of a sub-header; `parent` holds the title, the caller the content.
template <class T>
T* SubHeaderRow(GameObject& parent, const char* name, const char* title) {
  // T has to be SubHeader or derive from it, since the count, toggle, arrow and entry templates
  // are filled here. The toggle covers the whole title row and starts off, matching the unturned
  // arrow that SubHeader::Awake uses for a closed fold.
  GameObject* row = TitleRow(parent, name, title);
  auto* subHeader = row->AddComponent<T>();
  subHeader->_count = LeftText(*row, "Count", {430, 0}, {100, 56}, 30);
  subHeader->_count->color = {1, 1, 1};
  subHeader->_toggle = row->AddComponent<engine::Toggle>();
  subHeader->_toggle->SetIsOnWithoutNotify(false);
  GameObject* arrow = At(*row, "Arrow", {-465, 0}, {24, 24});
  arrow->AddComponent<engine::Image>()->sprite = "Debug/Arrow";
  subHeader->_arrow = &arrow->GetTransform();
  // The sub-header hands these templates to each entry it makes, so they must be set before a
  // section's Init runs.
  subHeader->_templates = Entries();
  return subHeader;
}

engine::Prefab PaginationTemplate() {
  return UiPrefab("OrvaneLivePaginationDebugger", [](GameObject& go) {
    Sized(go, 60);
    Line(go, 12);
    auto* paginator = go.AddComponent<OrvaneLivePaginationDebugger>();
    // The position is left at zero because the row's layout group places its children; only the
    // size counts here. Previous, bullets and Next are added in that order so that they appear
    // from left to right.
    paginator->_previous = LabelledButton(go, "Previous", "<", {0, 0}, {80, 50});
    // Eight bullets of 30 with gaps of 8 take 8 * 30 + 7 * 8 = 296 of the 300 available, which
    // covers 400 features at fifty a page.
    GameObject* bullets = Child(go, "Bullets", {300, 50});
    Line(*bullets, 8);
    paginator->_bullets = &bullets->GetTransform();
    paginator->_next = LabelledButton(go, "Next", ">", {0, 0}, {80, 50});
    paginator->_selected = {0.2f, 0.3f, 0.9f};
    paginator->_unselected = {0.7f, 0.7f, 0.7f};
    paginator->_bullet = UiPrefab("Bullet", [](GameObject& bullet) {
      RectOf(bullet).SetSizeDelta({30, 30});
      bullet.AddComponent<engine::Image>()->sprite = "Debug/Bullet";
    });
  });
}

TriggersSection* Triggers(GameObject& parent) {
  TitleRow(parent, "TriggersTitle", "Triggers");
  GameObject* content = Column(parent, "Triggers");
  // The behaviour sits on the very column it fills, so the lines it instantiates stack directly
  // beneath the title row.
  auto* triggers = content->AddComponent<TriggersSection>();
  triggers->_content = &content->GetTransform();
  triggers->_line = UiPrefab("TriggerLine", [](GameObject& line) {
    Sized(line, 70);
    Line(line, 20);
  });
  triggers->_triggerButton = UiPrefab("TriggerButton", [](GameObject& go) {
    // Two buttons and the gap of the line take 480 + 20 + 480 = 980 of the 1000 wide row.
    // TriggersSection::Init starts a new line after every second button, so the width and that
    // rule have to change together.
    RectOf(go).SetSizeDelta({480, 64});
    Fill(go, kButton);
    auto* button = go.AddComponent<TriggerButton>();
    button->_button = go.AddComponent<engine::Button>();
    button->_triggerText = LeftText(go, "Trigger", {-40, 0}, {380, 64});
    button->_triggerText->color = {1, 1, 1};
    button->_countText = LeftText(go, "Count", {200, 0}, {70, 64});
    button->_countText->color = {1, 1, 1};
  });
  return triggers;
}

// Fills a SourceRow that lives inside the section's behaviour, so it must be called after that
// behaviour has been added. The address occupies the upper half of the 100 high row (-3 to 47) and
// the buttons the lower half (-48 to -4).
void SourceRows(GameObject& parent, SourceRow& source) {
  GameObject* row = Child(parent, "Source");
  Sized(*row, 100);
  Fill(*row, kRow);
  source.url = LeftText(*row, "Url", {0, 22}, {980, 50});
  // Lets a long address wrap instead of running past the row's edge.
  source.url->wordWrap = true;
  source.copyUrl = LabelledButton(*row, "CopyUrl", "Copy URL", {-250, -26}, {300, 44});
  source.copyData = LabelledButton(*row, "CopyData", "Copy Server Data", {250, -26}, {300, 44});
}

// A section: its title with a fold over everything under it.
GameObject* Section(GameObject& parent, const char* name, const char* title, GameObject*& body) {
  // The header and the body are siblings in the section's column. Folding deactivates only the
  // body, so the toggle stays reachable, and the section's behaviour, which callers add to the
  // returned outer object, stays active.
  GameObject* section = Column(parent, name, 6);
  GameObject* head = TitleRow(*section, "Header", title);
  body = Column(*section, "Body");
  auto* fold = head->AddComponent<HeaderUI>();
  // No starting value is set here, unlike the sub-headers: HeaderUI flips the body's active state
  // on each change, and the body starts shown.
  fold->_toggle = head->AddComponent<engine::Toggle>();
  fold->_content = body;
  GameObject* arrow = At(*head, "Arrow", {-465, 0}, {24, 24});
  arrow->AddComponent<engine::Image>()->sprite = "Debug/Arrow";
  fold->_arrow = &arrow->GetTransform();
  return section;
}

OffersSection* Offers(GameObject& column) {
  GameObject* body = nullptr;
  // Section assigns body during this statement, so the rows below can be added to it only
  // afterwards.
  auto* offers = Section(column, "OffersSection", "Offers", body)->AddComponent<OffersSection>();
  SourceRows(*body, offers->_source);
  offers->_active = SubHeaderRow<OffersSubHeader>(*body, "ActiveOffers", "Active offers");
  offers->_active->_pagination = PaginationTemplate();
  // The content column is added right after its sub-header, so the entries open directly beneath
  // their own title. The invalid offers follow the same pattern with their own paginator template.
  offers->_activeContent = &Column(*body, "ActiveContent")->GetTransform();
  offers->_invalid = SubHeaderRow<OffersSubHeader>(*body, "InvalidOffers", "Invalid offers");
  offers->_invalid->_pagination = PaginationTemplate();
  offers->_invalidContent = &Column(*body, "InvalidContent")->GetTransform();
  offers->_triggers = Triggers(*body);
  return offers;
}

CampaignSection* Campaigns(GameObject& column) {
  GameObject* body = nullptr;
  auto* campaigns = Section(column, "CampaignSection", "Campaigns", body)->AddComponent<CampaignSection>();
  SourceRows(*body, campaigns->_source);
  campaigns->_campaigns = SubHeaderRow<CampaignSubHeader>(*body, "Campaigns", "Campaigns");
  campaigns->_content = &Column(*body, "CampaignContent")->GetTransform();
  return campaigns;
}

ShopSection* Shop(GameObject& column) {
  GameObject* body = nullptr;
  auto* shop = Section(column, "ShopSection", "Shop", body)->AddComponent<ShopSection>();
  GameObject* ids = Child(*body, "Ids");
  // Two lines of 40, centred at 20 and -20, fill the 80 high row exactly.
  Sized(*ids, 80);
  Fill(*ids, kRow);
  shop->_shopId = LeftText(*ids, "ShopId", {0, 20}, {980, 40});
  shop->_defaultShop = LeftText(*ids, "DefaultShop", {0, -20}, {980, 40});
  SourceRows(*body, shop->_source);
  shop->_subheader = SubHeaderRow<ShopSubheader>(*body, "Sections", "Sections");
  // Shop entries need this prefab besides the common entry templates, which is why the shop has a
  // sub-header type of its own.
  shop->_subheader->_product = ProductTemplate();
  shop->_content = &Column(*body, "ShopContent")->GetTransform();
  return shop;
}

// Reset offers, reset campaigns, hot reload and the simulated time-out.
void MainButtons(GameObject& column) {
  GameObject* row = Child(column, "MainButtons");
  Sized(*row, 140);
  Fill(*row, kRow);
  // The four behaviours share one row object, each with its own control. The three buttons are 300
  // wide and centred 330 apart, so they run from -480 to 480 with gaps of 30; the time-out label
  // and field take the lower half of the row.
  row->AddComponent<MainButtonsSection>()->_reset =
      LabelledButton(*row, "ResetOffers", "Reset Offers", {-330, 35}, {300, 56});
  row->AddComponent<ResetCampaignsButton>()->_reset =
      LabelledButton(*row, "ResetCampaigns", "Reset Campaigns", {0, 35}, {300, 56});
  row->AddComponent<DebuggerHotReload>()->_hotReload =
      LabelledButton(*row, "HotReload", "Hot Reload", {330, 35}, {300, 56});
  LeftText(*row, "TimeoutLabel", {-250, -35}, {480, 50})->SetText("Simulated request time-out (ms)");
  row->AddComponent<DebuggerSimulationTimeout>()->_input = Input(*row, {250, -35}, {400, 50});
}

// The three texts form columns from -490 to -170, -160 to 120 and 150 to 490, so that the lines of
// several offers can be read downwards.
engine::Prefab OfferMessageTemplate() {
  return UiPrefab("OfferMessage", [](GameObject& go) {
    Sized(go, 40);
    auto* message = go.AddComponent<OfferMessage>();
    message->_name = LeftText(go, "Name", {-330, 0}, {320, 40});
    message->_status = LeftText(go, "Status", {-20, 0}, {280, 40});
    message->_info = LeftText(go, "Info", {320, 0}, {340, 40});
  });
}

MessageTabTop* MessageBar(GameObject& screen) {
  GameObject* bar = At(screen, "MessageTabTop", {0, 0}, {kWidth, 0});
  auto& rect = RectOf(*bar);
  // Anchored and pivoted at the top middle, so the bar keeps its upper edge 100 below the top of
  // the screen and grows downwards. That edge lies at 960 - 100 = 860, just under the screen's
  // Close button, which ends at 865.
  rect.SetAnchors({0.5f, 1}, {0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, -100});
  Fill(*bar, {1, 0.95f, 0.7f});
  Stack(*bar, 4);
  // Fits the bar's height to its rows: the head alone gives 90, and a further row of 40 adds 44
  // with the spacing.
  bar->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* tab = bar->AddComponent<MessageTabTop>();
  GameObject* head = Child(*bar, "Head");
  Sized(*head, 90);
  tab->_message = LeftText(*head, "Message", {-60, 0}, {860, 90}, 28);
  tab->_message->wordWrap = true;
  tab->_close = LabelledButton(*head, "Close", "X", {450, 0}, {70, 60});
  return tab;
}

void BuildScreen(GameObject& go) {
  constexpr Vector2 kScreen{1080, 1920};
  RectOf(go).SetSizeDelta(kScreen);
  // The high sorting order draws the tester screen over canvases with a lower one.
  go.AddComponent<engine::Canvas>()->SetSortingOrder(1000);
  Fill(go, kBackground);
  auto* screen = go.AddComponent<DebugScreen>();
  GameObject* title = At(go, "Title", {0, 900}, {kWidth, 100});
  engine::Text* titleText = TextChild(*title, "Text");
  titleText->SetText("OrvaneLive Debugger");
  titleText->color = {0.1f, 0.1f, 0.1f};
  screen->_close = LabelledButton(go, "Close", "Close", {440, 900}, {160, 70});

  // Centred at -60 and 1680 high, the viewport runs from -900 to 780, which keeps the list clear
  // of the title and the Close button above it.
  GameObject* viewport = At(go, "Viewport", {0, -60}, {kWidth, 1680});
  engine::ScrollRect* scroll = TemplateParts::VerticalScrollView(*viewport, {kWidth, 0});
  GameObject& column = scroll->content->GetGameObject();
  Stack(column, 12);
  // The scroll content starts at height 0. The fitter gives it the total height of its rows, and
  // without that the scroll view would have nothing to scroll over.
  column.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  MainButtons(column);
  screen->_offersSection = Offers(column);
  screen->_campaignSection = Campaigns(column);
  screen->_shopSection = Shop(column);
  GameObject* none = Child(column, "NoServices");
  Sized(*none, 80);
  LeftText(*none, "Text", {0, 0}, {980, 80}, 30)->SetText("Neither the offers nor the shop are enabled.");
  screen->_noServices = none;

  // The bar is a child of the screen and not of the scrolled column, so messages stay in place
  // while the list moves.
  screen->_messageTab = MessageBar(go);
  screen->_offerMessage = OfferMessageTemplate();
}

}  // namespace

// Has to run before the screen is first made from its template. The name comes from the constant
// in DebugScreen, so the registered template and the prefab's own name can't drift apart.
void RegisterAll() { engine::Templates::Register(DebugScreen::kTemplate, UiPrefab(DebugScreen::kTemplate, BuildScreen)); }

}  // namespace Orvane::Live::Debugger::Templates
