// brassmoor-server: serves the game's HTTP API until SIGINT or SIGTERM.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "engine/log/Log.h"
#include "gameserver/GameServer.h"

// The allocator (jemalloc) keeps the pages of freed blocks for reuse, and left
// to itself gives them back to the system only as they decay, which it counts
// when the arena that freed them next allocates: the megabytes of many
// clients' large answers stayed held long after they had gone. The server
// gives them back as they are freed, its background thread seeing to what
// is left. (Read by jemalloc as it starts; a build whose sanitizer brings its
// own allocator ignores it.)
extern "C" {
const char* malloc_conf = "background_thread:true,dirty_decay_ms:0,muzzy_decay_ms:0";
}

int main(int argc, char** argv) {
  int exitCode = 0;
  auto environment = gameserver::ProcessEnvironment();
  auto settings = gameserver::Settings::FromCommandLine(argc, argv, environment, exitCode);
  if (!settings) return exitCode;

  // Block the stop signals before any thread starts, so every thread inherits the
  // mask and only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // Every connection holds a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  try {
    settings->ResolveDataFolder(environment);
    gameserver::GameServer server(std::move(*settings));
    server.Start();
    int received = 0;
    sigwait(&stopSignals, &received);
    engine::Log::Info("brassmoor-server stopping");
    server.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brassmoor-server: %s\n", e.what());
    return 1;
  }
  return 0;
}
