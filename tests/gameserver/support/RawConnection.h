#pragma once
// A bare TCP connection to a server on 127.0.0.1, for what a well-behaved
// client never sends: dripped headers, floods, streams past every limit.
#include <chrono>
#include <string>
#include <string_view>

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {

class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  RawConnection(RawConnection&& other) noexcept;

  bool Connected() const { return fd_ >= 0; }
  // Sends every byte; false once the server has closed or reset the connection.
  bool Send(std::string_view bytes);
  // True when an answer (or the end of the connection) is ready to read now.
  bool AnswerWaiting() const;
  // True once the server has closed the connection, waiting at most `timeout`;
  // whatever it sent before closing is read and dropped.
  bool ClosedByServer(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // One whole answer, waiting at most `timeout` for it; status 0 when none came.
  Reply ReadAnswer(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  int fd_ = -1;
};

}  // namespace gameserver::testing
