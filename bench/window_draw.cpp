// Drawing in the window, under Xvfb with SDL's software renderer (the slowest
// it has, and what CI has): a battle with 200 units a side, each its troop's
// art with its health bar, the full board with its spinning gears and the HUD
// at 720 x 1280; and the main menu. Each frame moves every unit and turns
// every gear, then draws and shows it. "allocs/frame" counts the program's
// own heap allocations in steady state. Without a display each benchmark says
// so. And the start's reading of every art file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/loop/Application.h"
#include "engine/window/SpriteArt.h"
#include "engine/window/Window.h"
#include "bench/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

std::unique_ptr<engine::Window> OpenWindow(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  std::string why;
  auto window = engine::Window::Open(
      {.width = 720, .height = 1280, .exactSize = true, .vsync = false, .audioDriver = "dummy"}, &why);
  if (!window) state.SkipWithError(("no window: " + why + " (run under xvfb-run)").c_str());
  return window;
}

RectTransform& Rect(GameObject* go) { return static_cast<RectTransform&>(go->GetTransform()); }

GameObject* Element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent->GetTransform());
  Rect(go).SetSizeDelta(size);
  Rect(go).SetAnchoredPosition(at);
  return go;
}

engine::Image* ImageAt(const char* name, GameObject* parent, Vector2 at, Vector2 size, const char* sprite = "") {
  auto* image = Element(name, parent, at, size)->AddComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

engine::Text* Label(GameObject* parent, const char* text, Vector2 at, Vector2 size, float fontSize) {
  auto* label = Element("Label", parent, at, size)->AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  return label;
}

// A button: its image and its label.
void Button(GameObject* canvas, const char* text, Vector2 at) {
  engine::Image* image = ImageAt(text, canvas, at, {420, 110});
  image->color = {0.25f, 0.45f, 0.3f};
  Label(&image->GetGameObject(), text, {0, 0}, {400, 100}, 44);
}

struct Battle {
  std::vector<engine::Transform*> units;
  std::vector<engine::Transform*> gears;
  std::vector<engine::Image*> healthBars;
};

Battle BuildBattle() {
  Battle battle;
  GameObject* cameraObject = GameObject::Create("BattleCamera");
  cameraObject->SetTag("MainCamera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 10;
  // The board: 6 x 4 pegs, half of them with a gear.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 6; ++column) {
      GameObject* peg = GameObject::Create("Peg");
      peg->GetTransform().SetPosition({-3.75f + 1.5f * static_cast<float>(column), 1.5f * static_cast<float>(row), 0});
      peg->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
      if ((row + column) % 2) continue;
      GameObject* gear = GameObject::Create((row + column) % 4 ? "GearProductionOne" : "GearCaveman");
      gear->GetTransform().SetPosition(peg->GetTransform().Position());
      gear->AddComponent<engine::CircleCollider2D>()->SetRadius(0.7f);
      battle.gears.push_back(&gear->GetTransform());
    }
  // The units, each with its health bar in a canvas placed in the world.
  GameObject* bars = GameObject::CreateWith<RectTransform>("HealthBars");
  auto* barCanvas = bars->AddComponent<engine::Canvas>();
  barCanvas->worldCamera = camera;
  for (int i = 0; i < 400; ++i) {
    const bool ally = i < 200;
    GameObject* unit = GameObject::Create(ally ? "Caveman" : "Zombie");
    unit->GetTransform().SetPosition({(ally ? -5.0f : 5.0f) + 0.02f * static_cast<float>(i % 50),
                                      -8.0f + 0.015f * static_cast<float>(i % 97), 0});
    GameObject* body = GameObject::Create("Body", &unit->GetTransform());
    body->GetTransform().SetLocalScale({0.6f, 0.8f, 1});
    body->AddComponent<engine::SpriteRenderer>()->sprite = ally ? "Troops/Ally/Caveman" : "Troops/Enemy/ZombieGrunt";
    battle.units.push_back(&unit->GetTransform());
    engine::Image* back = ImageAt("Bar", bars, {0, 0}, {0.6f, 0.1f});
    back->color = {0.1f, 0.1f, 0.1f};
    engine::Image* health = ImageAt("Health", &back->GetGameObject(), {0, 0}, {0.6f, 0.1f});
    health->color = ally ? engine::Color{0.2f, 0.8f, 0.2f} : engine::Color{0.9f, 0.2f, 0.2f};
    health->type = engine::Image::Type::Filled;
    health->fillAmount = 0.3f + 0.7f * static_cast<float>(i % 10) / 10;
    battle.healthBars.push_back(back);
  }
  // The HUD: coins, base health, enemies left, the progress bar, pause.
  GameObject* hud = GameObject::CreateWith<RectTransform>("Hud");
  hud->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  ImageAt("CoinIcon", hud, {-300, 600}, {60, 60}, "Icons/Items/GoldCoins");
  Label(hud, "1,234", {-180, 600}, {180, 60}, 40);
  ImageAt("BaseHealth", hud, {0, 540}, {500, 30})->color = {0.8f, 0.1f, 0.1f};
  Label(hud, "<b>Base</b> 870 / 1000", {0, 540}, {500, 30}, 24);
  Label(hud, "Enemies left: 200", {220, 600}, {260, 50}, 30);
  engine::Image* progress = ImageAt("Progress", hud, {0, 480}, {600, 20});
  progress->type = engine::Image::Type::Filled;
  progress->fillAmount = 0.4f;
  ImageAt("PauseButton", hud, {320, 480}, {70, 70}, "LiveOps/StepPaid");
  return battle;
}

// One frame of a battle: units walk, bars follow them, gears turn; then the drawing.
void Step(Battle& battle, int frame) {
  const float walk = (frame % 120 < 60 ? 0.01f : -0.01f);
  for (size_t i = 0; i < battle.units.size(); ++i) {
    engine::Vector3 at = battle.units[i]->Position();
    at.x += i < 200 ? walk : -walk;
    battle.units[i]->SetPosition(at);
    Rect(&battle.healthBars[i]->GetGameObject()).SetAnchoredPosition({at.x, at.y + 0.6f});
  }
  for (engine::Transform* gear : battle.gears) gear->Rotate({0, 0, 3});
}

template <class F>
void MeasureFrames(benchmark::State& state, engine::Window& window, F&& before) {
  int frame = 0;
  for (int i = 0; i < 120; ++i) {  // warm-up: every text and shape made once
    before(frame++);
    window.Draw();
    window.Present();
  }
  const uint64_t startAllocations = bench::allocations.load();
  for (auto _ : state) {
    before(frame++);
    window.Draw();
    window.Present();
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - startAllocations) / static_cast<double>(state.iterations()));
}

void BM_DrawBattleWith200UnitsASideBoardAndHud(benchmark::State& state) {
  engine::ResetEngine();
  auto window = OpenWindow(state);
  if (!window) return;
  Battle battle = BuildBattle();
  MeasureFrames(state, *window, [&](int frame) { Step(battle, frame); });
  engine::ResetEngine();
}
BENCHMARK(BM_DrawBattleWith200UnitsASideBoardAndHud)->Unit(benchmark::kMillisecond);

void BM_DrawMainMenu(benchmark::State& state) {
  engine::ResetEngine();
  auto window = OpenWindow(state);
  if (!window) return;
  GameObject* menu = GameObject::CreateWith<RectTransform>("MainMenu");
  menu->AddComponent<engine::Canvas>();
  ImageAt("Background", menu, {0, 0}, {720, 1280}, "Sprites/Slopes/Clocktower");
  Label(menu, "<size=72><b>Brassmoor</b></size>", {0, 450}, {600, 160}, 60);
  const char* buttons[] = {"Play", "Gears", "Shop", "Skills", "Quests", "Settings"};
  for (int i = 0; i < 6; ++i) Button(menu, buttons[i], {0, 220 - 140.0f * static_cast<float>(i)});
  MeasureFrames(state, *window, [](int) {});
  engine::ResetEngine();
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMicrosecond);

// What the window does once at its start: every SVG under assets/Art read.
void BM_LoadEveryArtFile(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  const std::string folder = engine::Application::assetsPath() + "/Art";
  size_t files = 0;
  for (auto _ : state) {
    engine::SpriteArt art(renderer, folder);
    files = art.Count();
  }
  state.counters["files"] = static_cast<double>(files);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_LoadEveryArtFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
