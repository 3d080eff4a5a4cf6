// A unit's serial port behind a serial server that speaks telnet with the COM port
// control option (RFC 2217): on opening, the server is asked for the unit's line
// (38400 baud, 8 data bits, no parity, 2 stop bits, no flow control) and each setting's
// answer is checked; data travels in telnet's binary mode with 0xFF escaped both ways.
#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "socket_transport.h"

struct telnet_t;
union telnet_event_t;

namespace zr {

class Rfc2217Transport : public Transport {
 public:
  ~Rfc2217Transport() override;
  // Sets the line up over `socket` within `timeout`; nullptr with `error` naming the
  // setting the server did not take, with its answer, the silence, or the server turning
  // the connection away.
  static std::unique_ptr<Rfc2217Transport> Open(std::unique_ptr<SocketTransport> socket, std::chrono::milliseconds timeout,
                                                std::string& error);

  bool Write(std::string_view bytes) override;
  bool ReadSome(std::string& out, std::chrono::milliseconds timeout) override;
  // Asks the server to discard what it holds from the unit, and discards what it sent
  // before it did. The server's answer marks where the stale bytes end: once a server has
  // answered a purge, later ones return at once and what arrives before their answers is
  // dropped as it comes, so that a purge costs no round trip.
  void PurgeRead() override;
  void Close() override;
  // The longer of the connection's and the line settings' round trips: a relay on the way
  // answers a connection at once, the serial server answers the settings itself.
  std::chrono::milliseconds RoundTrip() const override { return std::max(socket_->RoundTrip(), settingsRoundTrip_); }
  bool CrossesOpenNetwork() const override { return socket_->CrossesOpenNetwork(); }
  bool Dropped() const override { return flooded_ || socket_->Dropped(); }
  // The bytes that arrived and were not read yet, counted as they came (escapes included).
  size_t Waiting() { return data_.size() + socket_->Waiting(); }

 private:
  explicit Rfc2217Transport(std::unique_ptr<SocketTransport> socket);
  static void OnEvent(telnet_t* telnet, telnet_event_t* event, void* self);
  // Feeds what the socket brings within `timeout` to the telnet layer; false on silence.
  bool Receive(std::chrono::milliseconds timeout);
  // Sends a COM port control command with its value.
  void Command(unsigned char command, const std::string& value);
  // Past the due time of an unanswered purge, the server is taken to answer purges no
  // more: data is taken again, and later purges are waited for not at all.
  void CheckPurgeDue();

  std::unique_ptr<SocketTransport> socket_;
  telnet_t* telnet_ = nullptr;
  std::string data_;  // the unit's bytes, decoded and not handed out yet
  bool flooded_ = false;  // the server sent more than any answer holds: taken no further
  bool sendFailed_ = false;
  bool comPortRefused_ = false;
  std::map<unsigned char, std::string> answers_;  // the server's last answer to each command
  std::chrono::milliseconds purgeWait_{1000};     // for the server's answer to a purge
  bool answersPurges_ = false;  // a purge was answered: the next ones are not waited for
  int purgesUnanswered_ = 0;    // purges sent whose answers have not come: data before them is stale
  std::chrono::steady_clock::time_point purgeDeadline_;  // the last purge's answer is due by then
  std::chrono::milliseconds settingsRoundTrip_{0};
};

}  // namespace zr
