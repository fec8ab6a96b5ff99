/*
 * Builds the rows of the tester screen from features, campaigns and shop sections. An entry's Init
 * makes its label first, then the rows, and normally fills the label last. AddToContent enters a
 * row twice: in the entry's own list, which Destroy works through, and in the label's list, which
 * the fold shows and hides. Read-only rows keep the text taken at build time, while an offer's
 * time rows parse what the tester types and write it into the feature's TimeConditions. Entries
 * hold raw pointers or references to what they show, so that data must be alive while Init runs.
 */
#include "game/debug/liveops/LiveOpsDebugViews.h"

#include <optional>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/text/Parse.h"
#include "game/debug/liveops/LiveOpsDebugScreen.h"
#include "game/liveops/features/Campaign.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/liveops/features/FrequencyConditions.h"
#include "game/liveops/features/PurchaseConditions.h"
#include "game/liveops/features/Spin.h"
#include "game/liveops/features/TimeConditions.h"

namespace Orvane::Live::Debugger {

namespace {

void Turn(const engine::Ref<engine::Transform>& arrow, bool open) {
  if (arrow) arrow->SetLocalEulerAngles({0, 0, open ? 180.0f : 0.0f});
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (object) object->SetActive(shown);
}

// What a tester copies from an offer's label: the feature as the client holds it.
std::string FeatureJson(const IFeature& feature) {
  engine::json::Json json = {{"id", feature.id},
                             {"name", feature.name},
                             {"type", feature.type},
                             {"status", feature.Status()},
                             {"triggers", feature.triggers},
                             {"multiplier", feature.multiplier},
                             {"campaign", feature.campaign},
                             {"tags", feature.tags}};
  return json.dump();
}

// A value outside the four names comes out as its number, so an unknown size still shows up in the
// row and in the copied JSON instead of reading past the table.
std::string SizeName(Size size) {
  static constexpr std::array<const char*, 4> kSizes{"SMALL", "MEDIUM", "LARGE", "EXTRA_LARGE"};
  const auto index = static_cast<size_t>(size);
  return index < kSizes.size() ? kSizes[index] : std::to_string(index);
}

// A shop section as the shop holds it, sizes by name.
std::string SectionJson(const ShopSections& section) {
  // Created as an array up front, so a section without products still copies as an empty list.
  engine::json::Json products = engine::json::Json::array();
  for (const Product& product : section.products) {
    engine::json::Json items = engine::json::Json::array();
    for (const auto& item : product.reward.items) items.push_back({{"name", item.name}, {"quantity", item.quantity}});
    products.push_back({{"id", product.id},
                        {"name", product.name},
                        {"priceType", product.price ? product.price->type : std::string()},
                        {"position", product.productIndex},
                        {"size", SizeName(product.size)},
                        {"reward", {{"name", product.reward.name}, {"items", items}}}});
  }
  return engine::json::Json{{"id", section.id}, {"name", section.name}, {"products", products}}.dump();
}

}  // namespace

// The rows have to be in itemsInContent before this runs: the closing Open(false) hides what is
// listed by then, and a row added later stays visible until the next fold.
void Label::Init(const std::string& name, const std::string& data) {
  _name = name;
  _data = data;
  if (_text) _text->SetText(name);
  if (_button)
    _copy = _button->onClick.Subscribe([this] {
      // Copies the text handed to Init, so an edit made in the rows since then is not in it.
      engine::Clipboard::SetText(_data);
      TabMessage(_name + " data copied to clipboard");
    });
  if (_toggle) _fold = _toggle->onValueChanged.Subscribe([this](bool on) { Open(on); });
  Open(false);
}

void Label::Open(bool open) {
  _open = open;
  Turn(_arrow, open);
  ShowAll(itemsInContent, open);
  // Needed when Open is called from code, as the toggle then still shows the old state. Setting it
  // without notifying keeps the handler from Init from calling Open again.
  if (_toggle && _toggle->IsOn() != open) _toggle->SetIsOnWithoutNotify(open);
}

void Label::SetOfferIcon(OfferType type) {
  if (!_offerIcon) return;
  _offerIcon->GetGameObject().SetActive(true);
  // The enumerators run from 0 to 3 and index the four sprites directly; a new offer type needs a
  // larger array as well.
  _offerIcon->sprite = _sprites[static_cast<size_t>(type)];
}

void DebuggerKeyValuePair::Set(const std::string& key, const std::string& value) {
  if (_key) _key->SetText(key);
  if (_value) _value->SetText(value);
}

void DebuggerKeyInputPair::Set(const std::string& key, const std::string& value,
                               std::function<void(const std::string&)> onEdited) {
  if (_key) _key->SetText(key);
  if (!_input) return;
  // Filled silently and before the subscription, so the starting value is not taken for a tester's
  // edit.
  _input->SetTextWithoutNotify(value);
  _edited = _input->onEndEdit.Subscribe(std::move(onEdited));
}

// Rows are appended and hang under the product's own transform. The section's label folds the
// product as a single row, while this toggle folds the fields inside it. A second call would add a
// second set of rows.
void ShopProductDebug::Fill(const Product& product) {
  if (_toggle)
    _fold = _toggle->onValueChanged.Subscribe([this](bool on) {
      ShowAll(_rows, on);
      Turn(_arrow, on);
    });
  const auto row = [this](const std::string& key, const std::string& value) {
    auto* label = engine::Instantiate<ShopProductLabel>(_productLabel, &GetTransform());
    if (!label) return;
    if (label->_text) label->_text->SetText("<b>" + key + ":</b> " + value);
    _rows.emplace_back(&label->GetGameObject());
  };
  row("ID", product.id);
  row("Name", product.name);
  // A product without a price keeps its three price rows, with empty values.
  row("Price Type", product.price ? product.price->type : std::string());
  row("Apple Product ID", product.price ? product.price->appleProductId : std::string());
  row("Android Product ID", product.price ? product.price->androidProductId : std::string());
  row("Position", std::to_string(product.productIndex));
  row("Size", SizeName(product.size));
  row("Reward Name", product.reward.name);
  for (const auto& item : product.reward.items) {
    auto* pair = engine::Instantiate<DebuggerKeyValuePair>(_keyValue, &GetTransform());
    if (!pair) continue;
    pair->Set(item.name, std::to_string(item.quantity));
    _rows.emplace_back(&pair->GetGameObject());
  }
  // The toggle's state in the template decides whether the rows start shown; without a toggle they
  // start hidden.
  ShowAll(_rows, _toggle && _toggle->IsOn());
}

// Has to run before rows are added, because AddToContent can list a row for folding only once the
// label exists.
void OrvaneLiveDebugUI::Init() { label = engine::Instantiate<Label>(templates.label, rootObject.Get()); }

// The destructor does not do this, so the owner calls it before dropping the entry. A row that is
// already gone is skipped, and afterwards the entry holds no rows and no label.
void OrvaneLiveDebugUI::Destroy() {
  for (const auto& pair : pairs)
    if (pair) engine::Object::Destroy(pair.Get());
  pairs.clear();
  if (label) engine::Object::Destroy(&label->GetGameObject());
  label.Reset();
}

void OrvaneLiveDebugUI::AddToContent(engine::GameObject* row) {
  if (!row) return;
  pairs.emplace_back(row);
  if (label) label->itemsInContent.emplace_back(row);
}

void OrvaneLiveDebugUI::AddValue(const std::string& key, const std::string& value) {
  auto* pair = engine::Instantiate<DebuggerKeyValuePair>(templates.keyValue, rootObject.Get());
  if (!pair) return;
  pair->Set(key, value);
  AddToContent(&pair->GetGameObject());
}

void OrvaneLiveDebugUI::AddInput(const std::string& key, const std::string& value,
                                 std::function<void(const std::string&)> onEdited) {
  auto* pair = engine::Instantiate<DebuggerKeyInputPair>(templates.keyInput, rootObject.Get());
  if (!pair) return;
  pair->Set(key, value, std::move(onEdited));
  AddToContent(&pair->GetGameObject());
}

// A null feature is allowed: it gives a label with an empty name and "null" as its data, and no
// rows. Frequency, purchase and time rows appear just for the conditions the feature has.
void OffersDebugUI::Init() {
  OrvaneLiveDebugUI::Init();
  if (feature) timeCondition = feature->GetCondition<TimeConditions>();
  if (feature) {
    AddValue("ID", feature->id);
    AddValue("Name", feature->name);
    AddValue("Multiplier", std::to_string(feature->multiplier));
    AddValue("Triggers", Texts::Join(feature->triggers, ","));
    if (auto* frequency = feature->GetCondition<FrequencyConditions>()) {
      AddValue("Frequency", std::to_string(frequency->frequency));
      AddValue("Capping", std::to_string(frequency->capping));
    }
    if (auto* purchase = feature->GetCondition<PurchaseConditions>())
      AddValue("Cool Down in Hours", std::to_string(purchase->cooldownAfterPurchaseInHours));
  }
  if (timeCondition) AddTimeRows();
  if (!label) return;
  // Comes after the time rows so that they are folded away with the rest.
  label->Init(feature ? feature->name : std::string(), feature ? FeatureJson(*feature) : std::string("null"));
  label->SetOfferIcon(Label::OfferType::OFFER);
}

// Each edit writes straight into the condition; a text that does not read
// leaves it as it was. The rows hold the condition weakly: a reload of the
// client drops the features the screen was filled from.
void OffersDebugUI::AddTimeRows() {
  // timeCondition is a raw pointer and cannot tell whether its object still exists, so the shared
  // pointer is looked up in the feature's conditions to get a weak one from it.
  std::weak_ptr<TimeConditions> held;
  for (const auto& condition : feature->conditions)
    if (auto window = std::dynamic_pointer_cast<TimeConditions>(condition)) held = window;
  // Wraps a parser into a row's edit handler: lock the condition, apply the text, log if it was
  // refused. `what` is kept as a bare pointer, so it must be a string literal.
  const auto edit = [held](const char* what, std::function<bool(TimeConditions&, const std::string&)> apply) {
    return [held, what, apply = std::move(apply)](const std::string& text) {
      std::shared_ptr<TimeConditions> window = held.lock();
      if (!window) return engine::Log::Warning("OrvaneLive debugger: the offer is gone since the client reloaded.");
      if (!apply(*window, text)) engine::Log::Error("OrvaneLive debugger: \"" + text + "\" is not a valid " + what + ".");
    };
  };
  // Takes the field as a member pointer, so one parser serves both start and end. The field is
  // assigned after a successful parse and not otherwise.
  const auto date = [](engine::DateTime TimeConditions::*field) {
    return [field](TimeConditions& window, const std::string& text) {
      std::optional<engine::DateTime> parsed = engine::DateTime::ParseIso(text);
      if (parsed) window.*field = *parsed;
      return parsed.has_value();
    };
  };
  const auto span = [](engine::TimeSpan TimeConditions::*field) {
    return [field](TimeConditions& window, const std::string& text) {
      // Can parse straight into the field because ParseTimeSpan writes its result on success
      // alone.
      return Texts::ParseTimeSpan(text, window.*field);
    };
  };
  TimeConditions& window = *timeCondition;
  AddInput("Start Date", window.start.ToRoundTripString(), edit("date", date(&TimeConditions::start)));
  AddInput("End Date", window.end.ToRoundTripString(), edit("date", date(&TimeConditions::end)));
  AddInput("Days", Texts::Days(window.activeDays), edit("list of days", [](TimeConditions& w, const std::string& text) {
             return Texts::ParseDays(text, w.activeDays);
           }));
  AddInput("From", window.from.ToString(), edit("time of day", span(&TimeConditions::from)));
  AddInput("To", window.to.ToString(), edit("time of day", span(&TimeConditions::to)));
  AddInput("Duration", std::to_string(window.durationInMinutes),
           edit("number of minutes", [](TimeConditions& w, const std::string& text) {
             // Type and duration change together: "90" makes the window Relative with 90 minutes,
             // "0" makes it Absolute. Parsing into a local first leaves both untouched when the
             // text is no number.
             int32_t minutes = 0;
             if (!engine::Strings::TryParse(text, minutes)) return false;
             w.type = minutes > 0 ? ActiveTimeType::Relative : ActiveTimeType::Absolute;
             w.durationInMinutes = minutes;
             return true;
           }));
}

void NpoOffersDebugUI::Init() {
  OffersDebugUI::Init();
  if (label) label->Open(false);
}

void WheelOfferDebugUI::Init() {
  OffersDebugUI::Init();
  if (auto* spin = dynamic_cast<Spin*>(feature)) {
    AddValue("Type", std::string(engine::json::EnumToString(spin->spinType)));
    AddValue("Reroll Limit", std::to_string(spin->rerollLimit));
    AddValue("Reroll Count", std::to_string(spin->RerollCount()));
    std::vector<std::string> weights;
    for (int32_t weight : spin->probabilities) weights.push_back(std::to_string(weight));
    AddValue("Reward Probabilities", Texts::Join(weights, ", "));
  }
  if (!label) return;
  // The base Init closed the label before the spin rows were added, so it is closed again to hide
  // those too.
  label->Open(false);
  label->SetOfferIcon(Label::OfferType::SPIN);
}

// Returns the entry unbuilt; the caller runs Init. A null feature fails both casts and gets the
// plain offer entry, which copes with null.
std::unique_ptr<OffersDebugUI> MakeOfferEntry(const EntryTemplates& templates, engine::Transform* parent,
                                              IFeature* feature) {
  if (dynamic_cast<NPO*>(feature)) return std::make_unique<NpoOffersDebugUI>(templates, parent, feature);
  if (dynamic_cast<Spin*>(feature)) return std::make_unique<WheelOfferDebugUI>(templates, parent, feature);
  return std::make_unique<OffersDebugUI>(templates, parent, feature);
}

void CampaignDebugUI::Init() {
  OrvaneLiveDebugUI::Init();
  AddValue("Id", campaign.id);
  AddValue("Name", campaign.name);
  AddValue("OffersId", Texts::Join(campaign.offersId, ","));
  auto* purchase = campaign.GetCondition<PurchaseConditions>();
  if (purchase) AddValue("Purchase limit", std::to_string(purchase->purchaseLimit));
  const CampaignCache& cached = campaign.GetCachedData();
  // The cool-down rows depend on cached features too: with none cached, neither the date nor the
  // duration is shown.
  if (!cached.GetFeatures().empty()) {
    AddValue("Cached cd start date", cached.GetCooldownStartDate().ToRoundTripString());
    AddValue("Cached cd duration", std::to_string(cached.GetCooldownDuration()));
    for (const auto& record : cached.GetFeatures()) {
      std::unique_ptr<IFeature> feature = FeatureFactory::ToFeature(record);
      if (!feature) continue;
      auto entry = std::make_unique<OffersDebugUI>(templates, rootObject.Get(), feature.get());
      entry->Init();
      // The nested entry's label is not among its own pairs, so it is added separately. With label
      // and rows in the campaign's list, the campaign's Destroy removes them as well.
      if (entry->label) AddToContent(&entry->label->GetGameObject());
      for (const auto& row : entry->pairs) AddToContent(row.Get());
      // The nested entry points at this feature and its edit rows hold the condition weakly, so
      // the view has to keep the feature for the edits to work.
      _cachedFeatures.push_back(std::move(feature));
      offers.push_back(std::move(entry));
    }
  }
  if (!label) return;
  engine::json::Json conditions = {{"id", campaign.id}, {"name", campaign.name}, {"offersId", campaign.offersId}};
  if (purchase)
    conditions["campaignConditions"] = {{"purchaseLimit", purchase->purchaseLimit},
                                        {"cooldownAfterPurchaseInHours", purchase->cooldownAfterPurchaseInHours}};
  label->Init(campaign.name, conditions.dump());
}

void ShopDebugUI::Init() {
  OrvaneLiveDebugUI::Init();
  AddValue("ID", section.id);
  AddValue("Name", section.name);
  AddValue("Position", std::to_string(position));
  for (const Product& product : section.products) {
    auto* view = engine::Instantiate<ShopProductDebug>(productTemplate, rootObject.Get());
    if (!view) continue;
    view->Fill(product);
    AddToContent(&view->GetGameObject());
  }
  if (label) label->Init(section.name, SectionJson(section));
}

namespace Texts {

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : separator) + parts[i];
  return joined;
}

std::string Days(const std::vector<engine::DayOfWeek>& days) {
  std::vector<std::string> names;
  for (engine::DayOfWeek day : days) names.emplace_back(engine::json::EnumToString(day));
  return Join(names, ",");
}

// Works on a local list and replaces `out` at the very end, so a bad part leaves the old days in
// place. "Sunday, Monday" gives "Sunday" up to the comma at 6, then " Monday", trimmed, up to the
// end at 14.
bool ParseDays(const std::string& text, std::vector<engine::DayOfWeek>& out) {
  std::vector<engine::DayOfWeek> days;
  size_t begin = 0;
  // The `<=` matters: with empty text or a trailing comma, one last empty part is still examined
  // rather than silently dropped.
  while (begin <= text.size()) {
    const size_t comma = std::min(text.find(',', begin), text.size());
    const std::string_view part = engine::Strings::Trim(std::string_view(text).substr(begin, comma - begin));
    std::optional<engine::DayOfWeek> day = engine::json::EnumFromString<engine::DayOfWeek>(part, true);
    if (!day) return false;
    days.push_back(*day);
    begin = comma + 1;
  }
  out = std::move(days);
  return true;
}

// "-1.02:30" gives one day, 2 hours and 30 minutes, negated as a whole. `out` is left alone on
// failure.
bool ParseTimeSpan(const std::string& text, engine::TimeSpan& out) {
  std::string_view rest = engine::Strings::Trim(text);
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  int32_t days = 0;
  // A dot ends the day part when it comes before the first colon; one further on is left to the
  // number parser.
  if (const size_t dot = rest.find('.'); dot != std::string_view::npos && dot < rest.find(':')) {
    if (!engine::Strings::TryParse(rest.substr(0, dot), days, engine::Strings::NumberStyles::None) || days < 0)
      return false;
    rest.remove_prefix(dot + 1);
  }
  int32_t parts[3] = {0, 0, 0};
  // Hours stop at 23, so 26 hours must be typed as "1.02:00".
  constexpr int32_t kLimits[3] = {23, 59, 59};
  int count = 0;
  while (count < 3) {
    const size_t colon = rest.find(':');
    if (!engine::Strings::TryParse(rest.substr(0, colon), parts[count], engine::Strings::NumberStyles::None) ||
        parts[count] < 0 || parts[count] > kLimits[count])
      return false;
    ++count;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
    if (count == 3) return false;
  }
  // A lone number such as "5" is refused, as hours and minutes are both required.
  if (count < 2) return false;
  const engine::TimeSpan span(days, parts[0], parts[1], parts[2]);
  out = negative ? -span : span;
  return true;
}

}  // namespace Texts

}  // namespace Orvane::Live::Debugger
