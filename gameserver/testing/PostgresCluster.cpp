/*
 * Finds the installed PostgreSQL binaries, sets up a private server in a temporary folder and
 * hands out databases on it. Shared makes one attempt per process. Start settles binDir_, folder_,
 * runAs_ and port_ in that order, because the later shell commands are built from the earlier
 * values, and the destructor reads started_ and folder_ to undo as much as was reached.
 * NewDatabase needs a cluster that has started, since it connects through port_.
 */
#include "gameserver/testing/PostgresCluster.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "gameserver/storage/Database.h"

namespace gameserver::testing {
namespace fs = std::filesystem;

int FreePort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so bind lets the kernel pick a free one and getsockname reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

namespace {

std::string FindBinDir() {
  std::error_code ec;
  std::string best;
  // With an error code passed in, a missing directory gives an empty loop instead of an exception,
  // and the result stays empty.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb", ec) && fs::exists(bin / "pg_ctl", ec) && bin.string() > best) best = bin.string();
  }
  return best;
}

}  // namespace

PostgresCluster* PostgresCluster::Shared(std::string* whyNot) {
  static std::mutex mutex;
  static std::unique_ptr<PostgresCluster> cluster;
  static std::string failure;
  static bool tried = false;
  std::lock_guard lock(mutex);
  if (!tried) {
    // Set before the attempt, so a failure is remembered and later callers get the same reason
    // without another initdb.
    tried = true;
    std::unique_ptr<PostgresCluster> candidate(new PostgresCluster());
    if (candidate->Start(failure)) cluster = std::move(candidate);
  }
  if (!cluster && whyNot) *whyNot = failure;
  return cluster.get();
}

std::string PostgresCluster::Run(const std::string& command, int* status) const {
  std::string full = runAs_.empty() ? command : "runuser -u " + runAs_ + " -- " + command;
  // popen reads standard output only; folding in standard error puts the tools' complaints into
  // whyNot.
  full += " 2>&1";
  std::string output;
  FILE* pipe = ::popen(full.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return "cannot run " + command;
  }
  std::array<char, 512> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  *status = ::pclose(pipe);
  return output;
}

bool PostgresCluster::Start(std::string& whyNot) {
  binDir_ = FindBinDir();
  if (binDir_.empty()) {
    whyNot = "PostgreSQL's initdb is not installed (looked in /usr/lib/postgresql/*/bin)";
    return false;
  }
  // mkdtemp overwrites the X characters in place, so this must be a writable array.
  char pattern[] = "/tmp/brassmoor-pg-XXXXXX";
  if (!::mkdtemp(pattern)) {
    whyNot = "cannot create a temporary folder";
    return false;
  }
  folder_ = pattern;
  if (::geteuid() == 0) {
    // PostgreSQL will not run as root: hand the folder to an unprivileged account.
    passwd* user = ::getpwnam("postgres");
    if (!user) user = ::getpwnam("nobody");
    if (!user || ::access("/usr/sbin/runuser", X_OK) != 0) {
      whyNot = "running as root without an unprivileged account and runuser to start PostgreSQL";
      return false;
    }
    runAs_ = user->pw_name;
    if (::chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
      whyNot = "cannot hand the temporary folder to " + runAs_;
      return false;
    }
  }
  ::chmod(folder_.c_str(), 0700);
  int status = 0;
  std::string data = folder_ + "/data";
  std::string out = Run(binDir_ + "/initdb -D " + data + " -U brassmoor -A trust -E UTF8 --no-sync", &status);
  if (status != 0) {
    whyNot = "initdb failed: " + out;
    return false;
  }
  // FreePort releases the port before the server binds it, so another process can take it in
  // between; each retry draws a new one.
  for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
    port_ = FreePort();
    // The -l log file matters: a server that inherited the pipe would keep it open and Run would
    // never see its end. -w waits until the server is up.
    out = Run(binDir_ + "/pg_ctl -D " + data + " -l " + folder_ + "/log -w -o \"-F -p " + std::to_string(port_) +
                  " -k " + folder_ + " -c listen_addresses=127.0.0.1\" start",
              &status);
    started_ = status == 0;
  }
  if (!started_) whyNot = "pg_ctl could not start PostgreSQL: " + out;
  return started_;
}

PostgresCluster::~PostgresCluster() {
  int status = 0;
  // The server must stop before its folder is deleted under it.
  if (started_) Run(binDir_ + "/pg_ctl -D " + folder_ + "/data -m immediate -w stop", &status);
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::string PostgresCluster::NewDatabase() {
  std::string base = "postgresql://brassmoor@127.0.0.1:" + std::to_string(port_) + "/";
  std::string name = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++databases_);
  // CREATE DATABASE has to be issued from an existing database, and initdb makes "postgres".
  auto admin = OpenPostgres(base + "postgres")->Open();
  admin->Exec("CREATE DATABASE " + name);  // the name is ours, made of digits and letters only
  return base + name;
}

}  // namespace gameserver::testing
