#pragma once
// What the end-of-battle bookkeeping asks of the game mode being played: its
// own steps after a win (the chapter mode advances the level) and its
// end-of-game notification. The gameplay service implements it for its
// current mode and is found in the game context; without one only the
// records change.
class ICurrentGameMode {
 public:
  virtual ~ICurrentGameMode() = default;
  virtual void OnCurrentModeWin() = 0;
  virtual void SendCurrentModeEndGameNotification(bool isWin) = 0;
};
