#pragma once
// A throw-away PostgreSQL server for the tests and benchmarks, never used by the
// server itself: initdb into a temporary folder, started on a free loopback
// port, stopped and removed on destruction. When the process runs as root (CI
// does), PostgreSQL refuses to start, so the cluster runs as the unprivileged
// "postgres" account (else "nobody") through runuser.
#include <memory>
#include <string>

namespace gameserver::testing {

class PostgresCluster {
 public:
  // The process-wide cluster, started on first use; null when PostgreSQL cannot
  // run here, with the reason in `whyNot`.
  static PostgresCluster* Shared(std::string* whyNot);
  ~PostgresCluster();

  // A URL of a new, empty database of its own.
  std::string NewDatabase();

 private:
  PostgresCluster() = default;
  bool Start(std::string& whyNot);
  std::string Run(const std::string& command, int* status) const;  // as the cluster's user

  std::string binDir_;
  std::string folder_;
  std::string runAs_;  // empty when not root
  int port_ = 0;
  int databases_ = 0;
  bool started_ = false;
};

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreePort();

}  // namespace gameserver::testing
