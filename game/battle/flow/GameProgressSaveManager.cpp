/*
 * Collects named text values from the scene's participating components into one JSON snapshot and
 * hands them back on load. Entries are matched to participants by ID, and each participant judges
 * its own values. Loading runs in two passes, checking everyone before changing anyone. Only the
 * manager's Validate compares application versions, so a caller that needs them to match must call
 * it before TryLoad.
 */
#include "game/battle/flow/GameProgressSaveManager.h"

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/text/Parse.h"

std::optional<std::string> IGameplaySaveLoad::GetData(const SaveData& data, const std::string& id) {
  for (const SaveChunk& chunk : data.Chunks)
    if (chunk.ID == id) return chunk.Data;
  return std::nullopt;
}

std::optional<int32_t> IGameplaySaveLoad::GetInt(const SaveData& data, const std::string& id) {
  std::optional<std::string> text = GetData(data, id);
  int32_t value = 0;
  if (!text || !engine::Strings::TryParse(*text, value)) return std::nullopt;
  return value;
}

bool IGameplaySaveLoad::Validate(const SaveData* data) const {
  // A participant without an entry in the snapshot arrives here as null and so blocks the whole
  // load.
  if (!data) return false;
  // Only the count and names of the current chunks matter here; their values are ignored.
  std::vector<SaveChunk> ours = GetSaveData();
  if (ours.size() != data->Chunks.size()) return false;
  for (const SaveChunk& chunk : data->Chunks) {
    bool known = false;
    for (const SaveChunk& mine : ours) known = known || mine.ID == chunk.ID;
    if (!known) return false;
  }
  return ValidateValues(*data);
}

std::vector<IGameplaySaveLoad*> GameProgressSaveManager::Participants() {
  std::vector<IGameplaySaveLoad*> participants;
  for (engine::Behaviour* behaviour : engine::Object::FindObjectsOfType<engine::Behaviour>(true))
    if (auto* participant = dynamic_cast<IGameplaySaveLoad*>(behaviour)) participants.push_back(participant);
  return participants;
}

std::optional<GameProgressSaveManager::AllSaves> GameProgressSaveManager::Parse(const std::string& text) {
  auto json = engine::json::Parse(text);
  if (!json || !json->is_object()) {
    engine::Log::Error("Battle snapshot: not a JSON object");
    return std::nullopt;
  }
  AllSaves saves;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "Battle snapshot";
  if (!engine::json::Populate(*json, saves, options)) return std::nullopt;
  return saves;
}

// The result points into `saves` and is valid only as long as that object lives unchanged.
const IGameplaySaveLoad::SaveData* GameProgressSaveManager::EntryOf(const AllSaves& saves,
                                                                    const IGameplaySaveLoad& participant) {
  const std::string id = participant.ID();
  for (const auto& entry : saves.AllData)
    if (entry.ID == id) return &entry;
  return nullptr;
}

std::string GameProgressSaveManager::Save() const {
  AllSaves saves;
  for (IGameplaySaveLoad* participant : Participants()) saves.AllData.push_back(participant->GetSave());
  saves.VersionCode = engine::Application::version();
  std::string text = engine::json::Serialize(saves);
  engine::Log::Info(text);
  return text;
}

bool GameProgressSaveManager::Validate(const std::string& loadString) const {
  auto saves = Parse(loadString);
  if (!saves || saves->VersionCode != engine::Application::version()) return false;
  // Driven by the participants, so an entry in the snapshot that belongs to none of them is
  // ignored.
  for (IGameplaySaveLoad* participant : Participants())
    if (!participant->Validate(EntryOf(*saves, *participant))) return false;
  return true;
}

bool GameProgressSaveManager::TryLoad(const std::string& loadString) const {
  auto saves = Parse(loadString);
  if (!saves) return false;
  // Fetched once, so that the components checked are exactly those changed.
  std::vector<IGameplaySaveLoad*> participants = Participants();
  for (IGameplaySaveLoad* participant : participants)
    if (!participant->Validate(EntryOf(*saves, *participant))) return false;
  // Must stay a separate loop: applying during the check would leave earlier participants changed
  // when a later one refuses.
  for (IGameplaySaveLoad* participant : participants)
    if (const auto* entry = EntryOf(*saves, *participant)) participant->SetSaveData(*entry);
  return true;
}

void GameProgressSaveManager::ForceTryLoad(const std::string& loadString) const {
  // The delegate runs only after a successful load, and the test matters because calling an empty
  // std::function throws.
  if (TryLoad(loadString) && _setStoreDelegate) _setStoreDelegate();
}
