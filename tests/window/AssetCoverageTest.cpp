// Every sprite and every sound the shipped game names has its file: the art
// in assets/Art, the clips in assets/Audio. The names come from the booted
// game's scene (views fill their images from the data), from a copy of every
// registered template and of every popup's, from the data's sprite and clip
// fields, and from what the views' code names beside them: the skills' icons,
// the leaderboards' stat icons, the confirmation's dangerous choice and the
// live-ops features' pictures. No display needed: the files are checked,
// not drawn.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/fx/Renderer.h"
#include "engine/loop/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/liveops/game/LiveOpsManager.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/ui/screens/PopupDictionnarySO.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

namespace fs = std::filesystem;

// Where each name was met, for the failure's message.
using Names = std::map<std::string, std::string>;

void Add(Names& names, const std::string& name, const std::string& where) {
  if (!name.empty()) names.emplace(name, where);
}

std::string WithoutCopySuffix(std::string name) {
  constexpr std::string_view kCopy = "(Clone)";
  if (name.ends_with(kCopy)) name.resize(name.size() - kCopy.size());
  return name;
}

// The sprites and clips of a hierarchy, inactive parts included: what its
// renderers and images show, the art of its board pieces (a collider drawn
// by no renderer is its object's art, named without the copy's suffix), and
// what its sources play, and the icon of the stat its leaderboards rank.
void Collect(const engine::GameObject& root, const std::string& where, Names& sprites, Names& clips) {
  for (const auto* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
    Add(sprites, renderer->sprite, where);
  for (const auto* image : root.GetComponentsInChildren<engine::Image>(true)) Add(sprites, image->sprite, where);
  for (const auto* collider : root.GetComponentsInChildren<engine::Collider2D>(true)) {
    const engine::GameObject& piece = collider->GetGameObject();
    if (!piece.GetComponentInChildren<engine::Renderer>(true))
      Add(sprites, WithoutCopySuffix(piece.GetName()), where + " (a board piece)");
  }
  for (const auto* source : root.GetComponentsInChildren<engine::AudioSource>(true))
    if (source->clip) Add(clips, source->clip->name, where);
  for (const auto* bosses : root.GetComponentsInChildren<BossBattleCanvasController>(true))
    Add(sprites, bosses->_leaderboardSettings.StatIcon, where + " (its leaderboard's stat)");
}

// The data's fields that name sprites and clips, by their keys.
bool IsSpriteKey(const std::string& key) {
  for (std::string_view end : {"Sprite", "Icon", "CardBg", "RewardBG", "SpriteAlly", "SpriteEnemy"})
    if (key.ends_with(end)) return true;
  return key == "sprite" || key == "flagSprite" || key == "badgeIcon";
}
bool IsClipKey(const std::string& key) { return key == "Clip" || key == "MainMusic" || key == "CardRevealAudioClip"; }

void CollectData(const nlohmann::json& value, const std::string& file, Names& sprites, Names& clips) {
  if (value.is_array()) {
    for (const auto& item : value) CollectData(item, file, sprites, clips);
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (item.is_string() && IsSpriteKey(key)) Add(sprites, item.get<std::string>(), file + " (" + key + ")");
      else if (item.is_string() && IsClipKey(key)) Add(clips, item.get<std::string>(), file + " (" + key + ")");
      else CollectData(item, file, sprites, clips);
    }
  }
}

std::string Missing(const Names& names, const std::function<bool(const std::string&)>& has) {
  std::ostringstream missing;
  for (const auto& [name, where] : names)
    if (!has(name)) missing << "\n  " << name << "  (named by " << where << ")";
  return missing.str();
}

class AssetCoverageTest : public testing_support::BootedMenuTest {};

TEST_F(AssetCoverageTest, EverySpriteAndClipTheShippedTemplatesAndDataNameHasItsFile) {
  BootIntoMenu(3);
  Names sprites, clips;
  for (engine::GameObject* object : engine::detail::AllGameObjects())
    if (!object->IsDestroyed() && !object->GetTransform().Parent())
      Collect(*object, "the booted game's " + object->GetName(), sprites, clips);

  // A copy of every template, under an inactive holder so that none wakes.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  const std::vector<std::string> paths = engine::Templates::Paths();
  ASSERT_GT(paths.size(), 50u);
  for (const std::string& path : paths) {
    const engine::Prefab* prefab = engine::Templates::Find(path);
    if (engine::GameObject* copy = engine::Instantiate(*prefab, &holder->GetTransform()))
      Collect(*copy, "the template " + path, sprites, clips);
  }
  auto* popups = engine::Object::FindObjectOfType<PopupSystem>();
  ASSERT_TRUE(popups && popups->_popupDictionnary);
  ASSERT_GT(popups->_popupDictionnary->Popups.size(), 30u);
  for (const PopupTemplate& popup : popups->_popupDictionnary->Popups)
    if (engine::GameObject* copy = engine::Instantiate(popup.prefab, &holder->GetTransform()))
      Collect(*copy, "the popup " + WithoutCopySuffix(copy->GetName()), sprites, clips);

  // The skill tree's buttons show their skill's icon over its background.
  const SingleLoad::CurrencyService* skills = CurrencyServiceExtension::GetCurrencyService();
  ASSERT_NE(skills, nullptr);
  for (const auto& skill : skills->AllSkills) {
    Add(sprites, skill->Sprite(), "the skill " + skill->ID());
    Add(sprites, skill->IconBackground(), "the skill " + skill->ID() + " (its background)");
  }
  Add(sprites, ConfirmationPopup::DangerousChoiceSprite, "the confirmation popup's dangerous choice");
  // The live-ops features' pictures and badges.
  const LiveOpsManager* liveOps = LiveOpsManager::Instance();
  ASSERT_NE(liveOps, nullptr);
  for (const auto& [type, config] : liveOps->DataBridge.Configs) {
    Add(sprites, config.UIConfig.FullArt, "the live-ops feature " + type);
    for (const auto& [key, sprite] : config.UIConfig.Sprites) Add(sprites, sprite, "the live-ops feature " + type + " (" + key + ")");
  }

  const fs::path assets = engine::Application::assetsPath();
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    CollectData(data, fs::relative(entry.path(), assets).generic_string(), sprites, clips);
  }
  ASSERT_GT(sprites.size(), 300u);
  ASSERT_GT(clips.size(), 20u);

  EXPECT_EQ(Missing(sprites, [&](const std::string& name) { return fs::is_regular_file(assets / "Art" / (name + ".svg")); }),
            "")
      << "sprites without art";
  EXPECT_EQ(Missing(clips,
                    [&](const std::string& name) {
                      std::string file = name.starts_with("Audio/") ? name.substr(6) : name;
                      return fs::is_regular_file(assets / "Audio" / (file + ".wav"));
                    }),
            "")
      << "clips without sound";
}

}  // namespace
