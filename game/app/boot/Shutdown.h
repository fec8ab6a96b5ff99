#pragma once
// The program's way out, whatever asked for it (Ctrl-C, closing the window,
// the end of a counted run): the application quits (pausing first, so what
// saves on pause runs), one frame lets the shut-down fan-out take its first
// steps, then every record is saved locally and what is pending goes to the
// server, with frames running for the answers until it settled or five
// seconds of wall time ran out.
namespace engine {
class Player;
}

namespace Boot {

void QuitAndSave(engine::Player& player);

}  // namespace Boot
