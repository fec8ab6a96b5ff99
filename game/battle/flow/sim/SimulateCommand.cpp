/*
 * Runs headless battles for one set of arguments and writes a JSON line for each, then a summary
 * line. RunSimulateCommand first refuses bad arguments, then loads the deck, remote records and
 * level once, and passes them as read-only input to RunOne, which plays one battle and returns its
 * text and frame count. With one job the battles run in this process; with more, forked children
 * run RunJob and send rows through pipes that the parent reads and prints. The print lambda is the
 * single place where lines go out and the totals grow.
 */
#include "game/battle/flow/sim/SimulateCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/io/File.h"
#include "game/battle/flow/sim/SimDeck.h"
#include "game/battle/flow/sim/SimHost.h"

namespace {

// Doubled braces are fmt's way to write a literal brace. The digest is padded to 16 hex digits, so
// 255 is written 00000000000000ff and digests of different battles line up for comparison as text.
std::string BattleLine(int32_t level, uint64_t seed, const SimResult& r) {
  return fmt::format(R"({{"level":{},"seed":{},"result":"{}","fights_won":{},"frames":{},"digest":"{:016x}"}})", level,
                     seed, r.result, r.fightsWon, r.frames, r.digest);
}

// One finished battle. The frame count travels beside the text so that the summary can add it up
// without parsing the JSON again.
struct Line {
  std::string text;
  int64_t frames = 0;
};

// Either kind of named board selects the authored content. The level list and the mini bosses both
// ask this one function, so the two choices agree within a run.
bool Authored(const SimulateArgs& args) { return !args.loadout.empty() || !args.deck.empty(); }

// The battles' shared inputs that come from files.
struct Inputs {
  // Set only when --deck is given. RunOne takes its presence as the sign to use the deck's troops
  // instead of the loadout's.
  std::optional<SimDeck> deck;
  std::optional<engine::json::Json> remote;
};

// Options are built afresh for each battle, so nothing set here carries over to the next. With
// seed 40, battle 2 runs with seed 42, and that same number is printed in its line.
Line RunOne(const ScriptableLevel& level, const SimulateArgs& args, const Inputs& inputs, int32_t battle, double step) {
  const std::optional<SimDeck>& deck = inputs.deck;
  SimOptions options;
  options.remote = inputs.remote;
  const uint64_t seed = args.seed + static_cast<uint64_t>(battle);  // wraps, as the header says
  options.seed = seed;
  // The command line counts levels from 1 and the progression from 0: --level 1 is passed on as 0.
  options.progressionLevel = args.level - 1;
  options.step = step;
  if (!args.boss.empty()) options.maxFrames = SimContent::BossBattleFrames;
  options.miniBosses = SimContent::MiniBosses(Authored(args));
  if (deck) {
    options.allies = deck->troops;
    options.allyPowers = deck->troopPowers;
    options.deckPower = deck->totalPower;
  } else {
    options.allies = SimContent::Loadout(args.loadout);
    options.spells = SimContent::Spells(args.loadout);
  }
  // Pacing only sleeps after a frame and leaves the simulated step alone. At 50 fps each sleep is
  // 0.02 s on top of the frame's own work; at 0 no callback is set, which also keeps the division
  // away from zero.
  if (args.fps > 0)
    options.afterFrame = [fps = args.fps](double) {
      std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / fps));
    };
  SimResult r = SimHost::Run(level, options);
  return {BattleLine(args.level, seed, r), r.frames};
}

// Runs the battles of one job (every jobs-th from `job`), writing "index frames line" rows.
void RunJob(const ScriptableLevel& level, const SimulateArgs& args, const Inputs& inputs, int32_t job, double step,
            FILE* out) {
  for (int32_t battle = job; battle < args.battles; battle += args.jobs) {
    Line line = RunOne(level, args, inputs, battle, step);
    // The parent reads this row back in the same order: index, frames, then the rest of the line
    // as JSON. The text must therefore hold no line break.
    std::fprintf(out, "%d %lld %s\n", battle, static_cast<long long>(line.frames), line.text.c_str());
    std::fflush(out);  // the parent prints it as soon as the battles before it are in
  }
}

}  // namespace

// Everything that can refuse the input comes before the clock starts, and returns 2 with a
// message. Later failures return 1: a pipe that cannot be opened, or fewer lines printed than
// battles asked for.
int RunSimulateCommand(const SimulateArgs& args, std::ostream& out, std::ostream& err) {
  const std::vector<std::string> levels = SimContent::LevelPaths(Authored(args));
  // This check keeps the index level - 1 inside the list further down. An empty list refuses every
  // level.
  if (args.level < 1 || args.level > static_cast<int32_t>(levels.size())) {
    err << "brassmoor: --simulate takes a level from 1 to " << levels.size() << ", not " << args.level << "\n";
    return 2;
  }
  // A job count of 0 would leave RunJob's loop stepping by nothing.
  if (args.battles < 1 || args.jobs < 1 || args.fps < 0) {
    err << "brassmoor: --battles and --jobs must be at least 1, --fps at least 0\n";
    return 2;
  }
  if (!args.loadout.empty()) {
    std::string unknown, unknownSpell;
    // The same string is read twice, once for troops and once for spell gears, and each reading
    // reports its own unknown name. A loadout of spell gears alone passes, because an empty result
    // is refused only when both lists are empty.
    const bool troops = !SimContent::Loadout(args.loadout, &unknown).empty();
    const bool spells = !SimContent::Spells(args.loadout, &unknownSpell).empty();
    if (!unknownSpell.empty()) {
      err << "brassmoor: --loadout names no spell gear with a period " << unknownSpell << "\n";
      return 2;
    }
    if ((!troops && !spells) || !unknown.empty()) {
      err << "brassmoor: --loadout names no authored troop " << (unknown.empty() ? args.loadout : unknown) << "\n";
      return 2;
    }
  }
  // RunOne would use the deck and silently ignore the loadout's troops and spells, so giving both
  // is refused.
  if (!args.loadout.empty() && !args.deck.empty()) {
    err << "brassmoor: --loadout and --deck both name the board's troops: give one\n";
    return 2;
  }
  Inputs inputs;
  if (!args.deck.empty()) {
    std::optional<std::string> text = engine::File::ReadAllText(args.deck);
    // This message stands when the read fails, since Deck is then not called.
    std::string error = "it cannot be read";
    if (text) inputs.deck = SimContent::Deck(*text, error);
    if (!inputs.deck) {
      err << "brassmoor: --deck " << args.deck << ": " << error << "\n";
      return 2;
    }
  }
  if (!args.remote.empty()) {
    std::optional<std::string> text = engine::File::ReadAllText(args.remote);
    // A failed read and a failed parse both leave `remote` empty; the message below tells them
    // apart by looking at `text`.
    std::optional<engine::json::Json> remote = text ? engine::json::Parse(*text) : std::nullopt;
    if (!remote || !remote->is_object()) {
      err << "brassmoor: --remote " << args.remote << ": " << (text ? "it is not a JSON object" : "it cannot be read")
          << "\n";
      return 2;
    }
    inputs.remote = std::move(remote);
  }
  ScriptableLevel level;
  if (!SimContent::LoadLevel(levels[args.level - 1], level)) {
    err << "brassmoor: the level asset " << levels[args.level - 1] << " could not be read\n";
    return 2;
  }
  // The boss battle is made out of the level just loaded, so this must come after LoadLevel and
  // before the first battle.
  if (!args.boss.empty() && !SimContent::MakeBossBattle(args.boss, level)) {
    err << "brassmoor: --boss names no troop " << args.boss << "\n";
    return 2;
  }
  // Seconds of battle time in one frame. It is used both to run the battles and to turn the frame
  // total into simulated seconds.
  const double step = 1.0 / 60.0;
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  size_t printed = 0;
  // Each line goes out as soon as it is known, so an interrupted run keeps
  // every battle that ended before it.
  auto print = [&](const Line& line) {
    out << line.text << std::endl;
    frames += line.frames;
    ++printed;
  };
  // More processes than cores would only share them.
  const int32_t cores = std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
  const int32_t jobs = std::min({args.jobs, args.battles, cores});
  if (jobs == 1) {
    for (int32_t battle = 0; battle < args.battles; ++battle) print(RunOne(level, args, inputs, battle, step));
  } else {
    // Each job is a process of its own: the engine's world is one per process.
    std::vector<std::pair<pid_t, FILE*>> children;
    for (int32_t job = 0; job < jobs; ++job) {
      int fds[2];
      if (pipe(fds) != 0) {
        err << "brassmoor: cannot start a job\n";
        return 1;
      }
      pid_t pid = fork();
      if (pid == 0) {
        // The child only writes and the parent only reads, so each closes the end it does not use.
        close(fds[0]);
        FILE* to = fdopen(fds[1], "w");
        RunJob(level, args, inputs, job, step, to);
        std::fclose(to);
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, which
        // could otherwise be written a second time. That is why the stream is closed by hand just
        // before.
        _exit(0);
      }
      // While the parent held a write end open, reading from a child that had ended would wait
      // forever instead of reaching the end of the file. Closing it before the next fork also
      // keeps it out of later children.
      close(fds[1]);
      children.emplace_back(pid, fdopen(fds[0], "r"));
    }
    // Battle b is job b % jobs's next row: reading the jobs in turn prints the
    // lines in seed order, each once its battle and those before it ended.
    for (int32_t battle = 0; battle < args.battles; ++battle) {
      FILE* from = children[static_cast<size_t>(battle % jobs)].second;
      char buffer[512];
      if (!from || !std::fgets(buffer, sizeof buffer, from)) break;  // a job that died ends the run short
      std::istringstream row(buffer);
      int32_t index = 0;
      Line line;
      // std::ws drops the space after the frame count, so getline takes the JSON from its first
      // brace, spaces included, and leaves off the newline.
      row >> index >> line.frames >> std::ws;
      std::getline(row, line.text);
      print(line);
    }
    for (auto& [pid, from] : children) {
      if (from) std::fclose(from);
      int status = 0;
      // Collects the ended child so that it does not stay behind as a zombie process.
      waitpid(pid, &status, 0);
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // For example, 3600 frames are 60.0 simulated seconds; if they took 30 s of wall time, the
  // multiple is 2.0.
  const double simulated = static_cast<double>(frames) * step;
  out << fmt::format(R"({{"battles":{},"wall_seconds":{:.3f},"simulated_seconds":{:.1f},"realtime_multiple":{:.1f}}})",
                     printed, wall, simulated, wall > 0 ? simulated / wall : 0.0)
      << "\n";
  return printed == static_cast<size_t>(args.battles) ? 0 : 1;
}
