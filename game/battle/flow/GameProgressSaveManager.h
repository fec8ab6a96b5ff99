#pragma once
// The battle snapshot: every taking part component (`IGameplaySaveLoad`)
// gives named text values; the manager gathers them into one JSON document
// stamped with the application version, written to the log. Loading checks
// every participant's entry (names, counts and values, parsed and
// range-checked) before anything is applied, so a bad document changes nothing.
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/Json.h"

class IGameplaySaveLoad {
 public:
  struct SaveChunk {
    std::string ID;
    std::string Data;
    bool operator==(const SaveChunk&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("ID", &SaveChunk::ID), Field("Data", &SaveChunk::Data)};
    }
  };
  struct SaveData {
    std::string ID;
    std::vector<SaveChunk> Chunks;
    bool operator==(const SaveData&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("ID", &SaveData::ID), Field("Chunks", &SaveData::Chunks)};
    }
  };

  virtual ~IGameplaySaveLoad() = default;
  virtual std::string ID() const = 0;
  // Applies an entry that passed Validate.
  virtual void SetSaveData(const SaveData& data) = 0;
  virtual std::vector<SaveChunk> GetSaveData() const = 0;
  // The participant's own check of the values (they parse and are in range).
  virtual bool ValidateValues(const SaveData& data) const = 0;

  SaveData GetSave() const { return {ID(), GetSaveData()}; }
  // Same chunk count, every chunk named as one of ours, and values we accept.
  bool Validate(const SaveData* data) const;

  // The text of the first chunk named `id`; none when there is none.
  static std::optional<std::string> GetData(const SaveData& data, const std::string& id);
  // The chunk as an invariant-culture int; none when missing or not an int.
  static std::optional<int32_t> GetInt(const SaveData& data, const std::string& id);
};

class GameProgressSaveManager final : public engine::Behaviour {
 public:
  struct AllSaves {
    std::vector<IGameplaySaveLoad::SaveData> AllData;
    std::string VersionCode;
    bool operator==(const AllSaves&) const = default;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("AllData", &AllSaves::AllData), Field("VersionCode", &AllSaves::VersionCode)};
    }
  };

  void AssignSetStoreDelegate(std::function<void()> setStoreDelegate) { _setStoreDelegate = std::move(setStoreDelegate); }
  // The document of the participants' current values; also written to the log.
  std::string Save() const;
  // The version matches and every participant accepts its entry.
  bool Validate(const std::string& loadString) const;
  // Applies every entry when all participants accept theirs; nothing otherwise.
  bool TryLoad(const std::string& loadString) const;
  void ForceTryLoad(const std::string& loadString) const;

 private:
  static std::vector<IGameplaySaveLoad*> Participants();
  static std::optional<AllSaves> Parse(const std::string& text);
  static const IGameplaySaveLoad::SaveData* EntryOf(const AllSaves& saves, const IGameplaySaveLoad& participant);
  std::function<void()> _setStoreDelegate;
};
