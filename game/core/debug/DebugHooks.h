#pragma once
// Where the game lets its debug tools in. A build with the debug tools has
// them install their hooks before any code runs (game/debug); a build
// without them leaves every hook empty, and the game does nothing at these
// points. Plain function pointers, constant-initialised: they are set before
// any constructor of the game runs.
namespace engine {
class GameObject;
}  // namespace engine

struct DebugHooks {
  // Over everything on the UI root, shown while the tester gate is open: the
  // overlay, which the UI root keeps.
  engine::GameObject* (*BuildUIOverlay)(engine::GameObject& uiRoot) = nullptr;
  // The tools' own screen templates, with the main scene's.
  void (*RegisterTemplates)() = nullptr;
  // The debug console's options, once the context's services are up.
  void (*AddConsoleOptions)() = nullptr;
  // The debug console itself, before the main menu starts.
  void (*StartConsole)() = nullptr;
  // The tester's switch that keeps the first-time tutorials from starting.
  bool (*IsFtueDisabled)() = nullptr;
  // The tools' parts on the battle screen, on a quest row and on a quest screen.
  void (*DecorateBattleScreen)(engine::GameObject& screen) = nullptr;
  void (*DecorateQuestRow)(engine::GameObject& row) = nullptr;
  void (*DecorateQuestScreen)(engine::GameObject& screen) = nullptr;

  static DebugHooks& Installed();
};
