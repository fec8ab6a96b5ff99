#pragma once
// A bare TCP connection to a server on 127.0.0.1, for what a well-behaved
// client never sends (dripped headers, floods, streams past every limit), and
// for load that the client itself should cost little of: one request at a
// time on a kept-alive connection, as the game's client sends them.
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace gameserver::testing {

// One answer of the server: its status (0 when none came) and its JSON body.
struct Reply {
  int status = 0;
  nlohmann::json body;
  int Code() const { return body.is_object() ? body.value("code", 0) : 0; }
};

// The same answer with its body as sent.
struct RawReply {
  int status = 0;
  std::string body;
};

class RawConnection {
 public:
  // `from`: the loopback address it comes from (any of 127.0.0.0/8), so that
  // one test can be several clients to a server that counts by address.
  explicit RawConnection(int port, const char* from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  RawConnection(RawConnection&& other) noexcept;

  bool Connected() const { return fd_ >= 0; }
  // Sends every byte; false once the server has closed or reset the connection.
  bool Send(std::string_view bytes);
  // True when an answer (or the end of the connection) is ready to read, waiting at most `wait`.
  bool AnswerWaiting(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) const;
  // True once the server has closed the connection, waiting at most `timeout`;
  // whatever it sent before closing is read and dropped.
  bool ClosedByServer(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // One whole answer, waiting at most `timeout` for it; status 0 when none came.
  // What came past it (the next answer, sent at once) is kept for the next read.
  Reply ReadAnswer(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  RawReply ReadRawAnswer(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Sends a whole request and reads its answer.
  RawReply Exchange(std::string_view request, std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  int fd_ = -1;
  std::string received_;  // read from the socket and not yet taken by an answer
};

// Streams `head`, then `piece` again and again up to `total` bytes, checking for
// an answer between pieces. Returns the answer and how much went out before it.
std::pair<Reply, size_t> StreamUntilAnswered(RawConnection& c, const std::string& head, const std::string& piece,
                                             size_t total);

}  // namespace gameserver::testing
