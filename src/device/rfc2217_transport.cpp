#include "rfc2217_transport.h"

#ifdef _WIN32
// MinGW's stdlib.h makes "environ" a macro, and libtelnet names one of its members so.
#include <cstdlib>
#undef environ
#endif
#include <libtelnet.h>

#include <algorithm>

#include "i18n/tr.h"
#include "link.h"

namespace zr {

namespace {

constexpr unsigned char kComPortOption = 44;
// Client to server; the server answers with the command plus 100.
constexpr unsigned char kSetBaudRate = 1, kSetDataSize = 2, kSetParity = 3, kSetStopSize = 4, kSetControl = 5,
                        kPurgeData = 12;
constexpr unsigned char kServerAnswer = 100;
constexpr unsigned char kNoParity = 1, kTwoStopBits = 2, kNoFlowControl = 1, kPurgeReceived = 1;

const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {kComPortOption, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

// Most significant byte first, as the baud rate travels: 38400 is 0x9600, giving the bytes 0, 0,
// 150, 0.
std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// What is left of the wait until `deadline`, never less than nothing.
std::chrono::milliseconds Left(std::chrono::steady_clock::time_point deadline) {
  // Rounding up keeps a remainder of 0.3 ms as a 1 ms wait; cut to zero, it would end the callers'
  // loops before the deadline.
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                  std::chrono::milliseconds(0));
}

struct Setting {
  unsigned char command;
  std::string value;
  const char* name;  // as the message names it
};

}  // namespace

Rfc2217Transport::Rfc2217Transport(std::unique_ptr<SocketTransport> socket) : socket_(std::move(socket)) {
  // libtelnet keeps `this` for its callbacks, so the object must stay at one address for as long
  // as telnet_ lives.
  telnet_ = telnet_init(kOptions, &Rfc2217Transport::OnEvent, 0, this);
}

Rfc2217Transport::~Rfc2217Transport() {
  Close();
  if (telnet_) telnet_free(telnet_);
}

void Rfc2217Transport::OnEvent(telnet_t*, telnet_event_t* event, void* self) {
  auto& me = *static_cast<Rfc2217Transport*>(self);
  switch (event->type) {
    case TELNET_EV_DATA:
      // Sent before the server purged: stale.
      me.CheckPurgeDue();
      if (me.purgesUnanswered_ > 0) break;
      // Data waits here only until it is read: a server that floods a wait for its
      // answers is cut off, and memory stays small.
      if (me.data_.size() + event->data.size > Link::kMostWaited) {
        me.flooded_ = true;
        me.data_.clear();
      } else if (!me.flooded_) {
        me.data_.append(event->data.buffer, event->data.size);
      }
      break;
    case TELNET_EV_SEND:
      if (!me.socket_->Write(std::string_view(event->data.buffer, event->data.size))) me.sendFailed_ = true;
      break;
    case TELNET_EV_DONT:
      if (event->neg.telopt == kComPortOption) me.comPortRefused_ = true;
      break;
    case TELNET_EV_SUBNEGOTIATION:
      if (event->sub.telopt == kComPortOption && event->sub.size > 0) {
        const auto command = static_cast<unsigned char>(event->sub.buffer[0]);
        me.answers_[command] = std::string(event->sub.buffer + 1, event->sub.size - 1);
        // What the server sent before it purged is stale; what follows is not.
        if (command == kPurgeData + kServerAnswer) {
          me.data_.clear();
          if (me.purgesUnanswered_ > 0) --me.purgesUnanswered_;
        }
      }
      break;
    default:
      break;
  }
}

std::unique_ptr<Rfc2217Transport> Rfc2217Transport::Open(std::unique_ptr<SocketTransport> socket,
                                                         std::chrono::milliseconds timeout, std::string& error) {
  std::unique_ptr<Rfc2217Transport> line(new Rfc2217Transport(std::move(socket)));
  telnet_t* t = line->telnet_;
  telnet_negotiate(t, TELNET_WILL, kComPortOption);
  telnet_negotiate(t, TELNET_WILL, TELNET_TELOPT_BINARY);
  telnet_negotiate(t, TELNET_DO, TELNET_TELOPT_BINARY);
  telnet_negotiate(t, TELNET_WILL, TELNET_TELOPT_SGA);
  telnet_negotiate(t, TELNET_DO, TELNET_TELOPT_SGA);
  const Setting settings[] = {
      {kSetBaudRate, BigEndian(38400), TrLater("скорость 38400")},
      {kSetDataSize, std::string(1, 8), TrLater("8 бит данных")},
      {kSetParity, std::string(1, kNoParity), TrLater("без чётности")},
      {kSetStopSize, std::string(1, kTwoStopBits), TrLater("2 стоповых бита")},
      {kSetControl, std::string(1, kNoFlowControl), TrLater("без управления потоком")},
  };
  const auto asked = std::chrono::steady_clock::now();
  for (const Setting& setting : settings) line->Command(setting.command, setting.value);
  const auto deadline = asked + timeout;
  auto answered = [&] {
    for (const Setting& setting : settings) {
      if (!line->answers_.count(setting.command + kServerAnswer)) return false;
    }
    return true;
  };
  while (!answered() && !line->comPortRefused_ && !line->sendFailed_ && !line->Dropped() && Left(deadline).count() > 0) {
    line->Receive(Left(deadline));
  }
  if (line->flooded_) {
    error = Tr(kFloodMessage);
    return nullptr;
  }
  if (line->socket_->Dropped()) {
    // Telnet's talk is decoded already: what is left is the server's own words.
    error = TurnedAwayMessage(line->data_, line->socket_->WasReset());
    return nullptr;
  }
  line->settingsRoundTrip_ = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
  if (line->comPortRefused_) {
    error = Tr("Сервер не поддерживает управление последовательным портом (RFC 2217): используйте tcp://");
    return nullptr;
  }
  for (const Setting& setting : settings) {
    auto it = line->answers_.find(setting.command + kServerAnswer);
    if (it == line->answers_.end()) {
      error = std::string(Tr("Сервер не ответил на настройку линии (")) + Tr(setting.name) + Tr("): проверьте, что порт открыт как rfc2217");
      return nullptr;
    }
    if (it->second != setting.value) {
      // A setting's answer is a few bytes: the start of a longer one is enough to show.
      constexpr size_t kShownBytes = 16;
      std::string answer;
      for (size_t i = 0; i < it->second.size() && i < kShownBytes; ++i) {
        answer += (answer.empty() ? "" : " ") + std::to_string(static_cast<unsigned char>(it->second[i]));
      }
      if (it->second.size() > kShownBytes) answer += " …";
      error = std::string(Tr("Сервер не принял настройку линии: ")) + Tr(setting.name) + Tr(" (ответ: ") + answer + ")";
      return nullptr;
    }
  }
  return line;
}

void Rfc2217Transport::Command(unsigned char command, const std::string& value) {
  // The command byte comes first, then its value: a purge of received data is the bytes 12, 1.
  const std::string body = static_cast<char>(command) + value;
  telnet_subnegotiation(telnet_, kComPortOption, body.data(), body.size());
}

// True means only that raw bytes came in. They may have been pure negotiation, so callers check
// data_ or answers_ themselves.
bool Rfc2217Transport::Receive(std::chrono::milliseconds timeout) {
  std::string raw;
  if (!socket_->ReadSome(raw, timeout)) return false;
  telnet_recv(telnet_, raw.data(), raw.size());
  return true;
}

bool Rfc2217Transport::Write(std::string_view bytes) {
  if (sendFailed_ || socket_->Dropped()) return false;
  telnet_send(telnet_, bytes.data(), bytes.size());
  // Read again after sending, because OnEvent may have set it during telnet_send.
  return !sendFailed_;
}

bool Rfc2217Transport::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  // Bytes that only carried telnet's own talk leave the wait running.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (data_.empty()) {
    const std::chrono::milliseconds left = Left(deadline);
    // The socket is tried before the time is checked, so a zero timeout still collects bytes that
    // have already arrived.
    if (!Receive(left) || left.count() <= 0) break;
  }
  if (data_.empty()) return false;
  out += data_;
  data_.clear();
  return true;
}

void Rfc2217Transport::PurgeRead() {
  data_.clear();
  CheckPurgeDue();
  if (answersPurges_) {
    // The command that follows goes out at once: the server takes it after the purge, so
    // what the unit answers to it comes after the purge's answer.
    Command(kPurgeData, std::string(1, kPurgeReceived));
    ++purgesUnanswered_;
    purgeDeadline_ = std::chrono::steady_clock::now() + std::max(purgeWait_, 4 * RoundTrip());
    return;
  }
  // Bytes still on their way from the server are as stale as those here: the first
  // purge waits for its answer, which shows whether the server answers purges at all. A
  // server that never answers one is not waited for again.
  answers_.erase(kPurgeData + kServerAnswer);
  Command(kPurgeData, std::string(1, kPurgeReceived));
  const auto deadline = std::chrono::steady_clock::now() + purgeWait_;
  // A connection that is gone answers nothing: not waited for.
  while (!answers_.count(kPurgeData + kServerAnswer) && !socket_->Dropped()) {
    const std::chrono::milliseconds left = Left(deadline);
    if (left.count() <= 0 || !Receive(left)) {
      purgeWait_ = std::chrono::milliseconds(0);
      break;
    }
  }
  // Through the telnet layer, so that a command cut in two stays whole.
  while (socket_->Waiting() > 0 && Receive(std::chrono::milliseconds(0))) {
  }
  if (answers_.count(kPurgeData + kServerAnswer)) {
    answersPurges_ = true;
  } else {
    data_.clear();
  }
}

void Rfc2217Transport::CheckPurgeDue() {
  if (purgesUnanswered_ == 0 || std::chrono::steady_clock::now() < purgeDeadline_) return;
  purgesUnanswered_ = 0;
  answersPurges_ = false;
  purgeWait_ = std::chrono::milliseconds(0);
}

void Rfc2217Transport::Close() { socket_->Close(); }

}  // namespace zr
