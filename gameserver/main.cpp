// brassmoor-server: serves the game's HTTP API until SIGINT or SIGTERM.
#include <malloc.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "engine/log/Log.h"
#include "gameserver/GameServer.h"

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

  // Bodies and answers of many kilobytes each get pages of their own, given
  // back to the system when freed. Left to itself the allocator raises this
  // threshold after the first large blocks are freed, and then keeps what many
  // clients' large answers took long after they have gone.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);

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
