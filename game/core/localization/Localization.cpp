/*
 * Keeps the mounted sheet's keys and texts, the chosen language and an optional forced one in a
 * single shared state, and answers lookups from it. Lookups and setters go through Ready(), which
 * runs Initialize on first use: that mounts the sheet, picks the language and translates the texts
 * already in the scene. Mount runs again whenever LocalizationIO raises sheetChanged; it swaps the
 * tables only, and TranslateAll is a separate step.
 */
#include "game/core/localization/Localization.h"

#include <memory>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/core/localization/FormattedTranslator.h"
#include "game/core/localization/LocalizationDebugger.h"
#include "game/core/localization/LocalizationIO.h"
#include "game/core/localization/LocalizationLanguageCode.h"
#include "game/core/localization/Translator.h"

namespace Orvane::Distribution::Localization {

namespace {

struct State {
  bool initialized = false;
  engine::Event<> languageChanged;
  std::string forcedLanguage;
  std::string languageCode = "EN";
  std::vector<std::string> languageCodes;
  // keyIndex views these strings, so a change to this vector needs the index rebuilt, as Mount
  // does. Even a reallocation can move the characters of short strings.
  std::vector<std::string> translationKeys;
  // The keys of the sheet, for one hashed look-up instead of a scan per text.
  std::unordered_set<std::string_view> keyIndex;  // views of translationKeys
  std::unique_ptr<LocalizationSet> set;
  // Assigned only in builds with BRASSMOOR_DEBUG_TOOLS, so users must test it first.
  engine::Ref<LocalizationDebugger> debugger;
  engine::Subscription sheetChanged;
};

State& S() {
  static State state;
  // A function-local static registers the hook once, on the first call. The hook runs Dispose
  // while the set still exists, then drops it and clears `initialized`, so the next Ready() loads
  // everything afresh.
  static const bool registered = (engine::AddResetHook([] {
                                    Dispose();
                                    state.languageChanged.Clear();
                                    state.forcedLanguage.clear();
                                    state.languageCode = "EN";
                                    state.set.reset();
                                    state.sheetChanged.Reset();
                                    state.initialized = false;
                                  }),
                                  true);
  (void)registered;
  return state;
}

// Initialises on first use of any member.
State& Ready() {
  State& s = S();
  if (!s.initialized) Initialize();
  return s;
}

bool IsPlainLanguage(std::string_view code) {
  for (std::string_view plain : {"EN", "FR", "ID", "DE", "ES", "IT", "PT"})
    if (code == plain) return true;
  return false;
}

// The key's text in the language, or in English when the set lacks that language.
const std::string* TextIn(const State& s, const std::string& code, std::string_view key) {
  // The English fallback is per language, not per key: a language that is present but lacks the
  // key gives null, and an empty cell gives the empty text.
  if (!s.set) return nullptr;
  auto language = s.set->languages.find(code);
  if (language == s.set->languages.end()) language = s.set->languages.find("EN");
  if (language == s.set->languages.end()) return nullptr;
  auto text = language->second.translations.find(key);
  return text == language->second.translations.end() ? nullptr : &text->second;
}

}  // namespace

void Initialize() {
  State& s = S();
  // Set before any work, because TranslateAll below calls Ready() and would otherwise enter
  // Initialize again without end.
  s.initialized = true;
  s.languageCode = "EN";
  s.sheetChanged = LocalizationIO::sheetChanged().Subscribe([] { Mount(); });
  Mount();
  // Without a set the language stays "EN" and nothing is re-translated. `initialized` stays true,
  // so lookups do not retry the load; GetTranslation then returns the keys themselves.
  if (!s.set) {
    engine::Log::Error(_noLocalizationDatasetMessage);
    return;
  }
  s.languageCode = LocalizationLanguageCode::GetLanguageCode(*s.set);
  TranslateAll();
#if BRASSMOOR_DEBUG_TOOLS
  auto* debuggerObject = engine::GameObject::Create("LocalizationDebugger");
  s.debugger = debuggerObject->AddComponent<LocalizationDebugger>();
#endif
}

void Mount() {
  State& s = S();
  LocalizationIO::SetupSheet(s.languageCodes, s.translationKeys, s.set);
  s.keyIndex.clear();
  s.keyIndex.reserve(s.translationKeys.size());
  for (const auto& key : s.translationKeys) s.keyIndex.insert(key);
}

// Empties the tables but keeps the set object, the chosen language and `initialized`, so this call
// alone does not make the next lookup load again.
void Dispose() {
  State& s = S();
  if (s.set) s.set->Dispose();
  s.languageCodes.clear();
  s.translationKeys.clear();
  s.keyIndex.clear();
}

std::string GetTranslation(std::string_view key, const std::optional<std::string>& languageCode,
                           const LocalizationParameter* localizationParameter, bool /*logError*/) {
  State& s = Ready();
  if (engine::Strings::Trim(key).empty()) {
    engine::Log::Warning("Translation key is empty");
    return {};
  }
  if (!KeyExist(key)) {
    engine::Log::Error(engine::Strings::Format(_keyDoesNotExistMessage, key));
    return std::string(key);
  }
  // This mode ignores the requested language and returns the text without a font tag.
  if (s.debugger && s.debugger->longestStringModeEnabled) return GetLongestString(key);
  const std::string code = languageCode ? *languageCode : LanguageCode();
  const std::string* text = TextIn(s, code, key);
  if (!text) {
    engine::Log::Error(engine::Strings::Format(_keyDoesNotExistMessage, key));
    return std::string(key);
  }
  // Other codes, such as "HE" or "JA", get the font tag. Its material is "NotoSans-Outline" unless
  // the parameter holds a fallback material for exactly that code.
  if (IsPlainLanguage(code)) return *text;
  std::string material = "NotoSans-Outline";
  const LocalizationParameters* found = nullptr;
  if (localizationParameter && localizationParameter->TryGetParameter(code, found) && found->FallbackMaterial)
    material = found->FallbackMaterial->Name();
  return "<font=\"NotoSans\" material=\"" + material + "\">" + *text + "</font>";
}

bool KeyExist(std::string_view key) {
  const State& s = Ready();
  return s.keyIndex.find(key) != s.keyIndex.end();
}

void SetLanguage(const std::string& langCode) {
  // Ready() finishes any first initialisation before the assignment; otherwise Initialize would
  // overwrite the new code. While a forced language is set, the texts stay in that one.
  Ready().languageCode = langCode;
  TranslateAll();
}

void TranslateAll() {
  State& s = Ready();
  for (Translator* translator : engine::Object::FindObjectsOfType<Translator>()) translator->Translate(std::nullopt);
  for (FormattedTranslator* translator : engine::Object::FindObjectsOfType<FormattedTranslator>())
    translator->Translate(std::nullopt);
  if (!s.languageChanged.Empty()) s.languageChanged.Invoke();
}

engine::Event<>& languageChanged() { return Ready().languageChanged; }
const std::string& ForcedLanguage() { return Ready().forcedLanguage; }
void SetForcedLanguage(std::string code) { Ready().forcedLanguage = std::move(code); }

const LocalizationSet* Set() { return Ready().set.get(); }
const std::vector<std::string>& LanguageCodes() { return Ready().languageCodes; }
const std::vector<std::string>& TranslationKeys() { return Ready().translationKeys; }
bool IsValid() { return Ready().set != nullptr; }

std::string LanguageCode() {
  const State& s = Ready();
  return s.forcedLanguage.empty() ? s.languageCode : s.forcedLanguage;
}

bool IsRightToLeftLanguage() { return LanguageCode() == LocalizationLanguageCode::hebrewLanguageCode; }

std::string GetLongestString(std::string_view key) {
  const State& s = Ready();
  std::string best;
  int32_t bestWeight = 0;
  if (!s.set) return best;
  for (const auto& [code, registry] : s.set->languages) {
    auto text = registry.translations.find(key);
    if (text == registry.translations.end()) continue;
    int32_t weight = GetRoughLength(text->second);
    // Starting from 0 with a strict comparison, an empty text never wins and the earlier of two
    // equal weights stays.
    if (weight > bestWeight) {
      best = text->second;
      bestWeight = weight;
    }
  }
  return best;
}

// "Will" weighs 4 + 1 + 1 + 1 = 7 and "Menu" 4 + 2 + 2 + 2 = 10, so "Menu" counts as wider despite
// the equal letter count.
int32_t GetRoughLength(std::string_view word) {
  int32_t length = 0;
  for (unsigned char c : word) {
    if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte: one character counts once
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w') length += 4;
    else if (c == 'I' || c == 'i' || c == 'l') length += 1;
    else length += 2;
  }
  return length;
}

}  // namespace Orvane::Distribution::Localization
