#include "console.h"

#include <algorithm>

#include "model/table.h"
#include "model/text.h"

namespace zr {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

std::string ToWire(const std::string& utf8) {
  auto bytes = Utf8ToCp1251(utf8);
  return bytes ? *bytes : utf8;
}

std::string FromWire(std::string_view bytes) { return Cp1251ToUtf8(bytes); }

namespace {

// Text values travel between apostrophes and never hold one: a "#", "OK" or "ERR" inside
// them is part of the value, not the prompt or the status. The result is where the first
// prompt outside quotes stands; then `outside` holds a copy with the quoted text blanked.
size_t PromptOutsideQuotes(std::string_view buffer, std::string& outside) {
  // Asked again each time a piece of a reply arrives: until a "#" comes there is nothing
  // to copy, and a long reply would be copied once a piece.
  if (buffer.find('#') == std::string_view::npos) return std::string::npos;
  outside.assign(buffer);
  bool quoted = false;
  for (size_t i = 0; i < outside.size(); ++i) {
    if (outside[i] == '\'') {
      quoted = !quoted;
    } else if (quoted) {
      outside[i] = ' ';
    } else if (outside[i] == '#') {
      return i;
    }
  }
  return std::string::npos;
}

// The unit's password prompt outside a quoted value: it has logged out, and what
// stands before the prompt answers no object command.
bool PasswordPromptOutsideQuotes(std::string_view buffer) {
  for (size_t at = buffer.find("Password:"); at != std::string_view::npos; at = buffer.find("Password:", at + 1)) {
    if (std::count(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at), '\'') % 2 == 0) return true;
  }
  return false;
}

}  // namespace

Reply ParseReply(std::string_view buffer) {
  Reply reply;
  std::string outside;
  const size_t hash = PromptOutsideQuotes(buffer, outside);
  if (hash == std::string::npos) return reply;
  const std::string_view before = buffer.substr(0, hash);
  const std::string_view plain = std::string_view(outside).substr(0, hash);
  // The status word nearest the prompt wins.
  const size_t ok = plain.rfind("OK");
  const size_t err = plain.rfind("ERR");
  const bool haveOk = ok != std::string_view::npos;
  const bool haveErr = err != std::string_view::npos;
  if (!haveOk && !haveErr) return reply;
  size_t at;
  if (haveOk && (!haveErr || ok > err)) {
    at = ok;
    reply.code = 0;
  } else {
    at = err;
    std::string_view number = Trim(plain.substr(err)).substr(3);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string_view::npos) {
      return reply;  // no number after ERR: the wait ends by its time-out
    }
    reply.code = std::stoi(std::string(number));
  }
  reply.value = FromWire(Trim(before.substr(0, at)));
  reply.complete = true;
  reply.end = hash + 1;
  return reply;
}

bool Console::InStep() {
  if (!outOfStep_) return true;
  const int timeout = link_.Timeout();
  link_.SetTimeout(1000);
  // Logged in, the unit answers " quit" with "OK" and its password prompt, after every
  // reply it still owed; what comes after the prompt is a stale one from an earlier try,
  // so the line must then stay quiet a moment. Quicker than a full login, whose first
  // step always waits out its time-out.
  link_.Write(" quit\r");
  link_.ClearBuffer();
  LinkResult result = link_.WaitUntil([](const std::string& b) { return EndsWith(b, "Password: "); });
  while (result == LinkResult::Done) {
    const size_t before = link_.buffer().size();
    if (link_.Collect(100) == LinkResult::Stopped) result = LinkResult::Stopped;
    if (link_.buffer().size() == before) break;
    if (!EndsWith(link_.buffer(), "Password: ")) {
      result = link_.WaitUntil([](const std::string& b) { return EndsWith(b, "Password: "); });
    }
  }
  if (result == LinkResult::Done) EnterPassword(password);
  link_.SetTimeout(timeout);
  return !outOfStep_;
}

LinkResult Console::AwaitReply(Reply& reply) {
  bool loggedOut = false;
  const LinkResult result = link_.WaitUntil([&](const std::string& buffer) {
    if (PasswordPromptOutsideQuotes(buffer)) return loggedOut = true;
    reply = ParseReply(buffer);
    return reply.complete;
  });
  return result == LinkResult::Done && loggedOut ? LinkResult::NoResponse : result;
}

int Console::SendCommand(const std::string& command, std::string& value) {
  if (!InStep()) {
    if (link_.StopRequested()) return Code(LinkResult::Stopped);
    return Code(link_.Dropped() ? link_.Gone() : LinkResult::NoResponse);
  }
  link_.Write(ToWire(command));
  link_.ClearBuffer();
  Reply reply;
  const LinkResult result = AwaitReply(reply);
  if (result != LinkResult::Done) {
    outOfStep_ = true;
    return Code(result);
  }
  value = reply.value;
  return reply.code;
}

LinkResult Console::SendLogin(const std::string& word) {
  link_.Write("6\r quit\r");
  link_.ClearBuffer();
  if (const LinkResult quiet = link_.Collect(link_.Timeout()); quiet != LinkResult::Done) return quiet;
  if (!EndsWith(link_.buffer(), "Password: ")) {
    link_.Write("\r");
    link_.ClearBuffer();
    const LinkResult woken = link_.WaitUntil([](const std::string& b) { return EndsWith(b, "Password: "); });
    if (woken != LinkResult::Done) return woken;
  }
  return EnterPassword(word);
}

LinkResult Console::EnterPassword(const std::string& word) {
  const auto asked = std::chrono::steady_clock::now();
  link_.Write(ToWire(word) + "\r");
  link_.ClearBuffer();
  // A slow unit may still owe prompts for the lines before ("6", "quit", "\r"): they are
  // no answer to the password, but show it working through them, so each gives the wait
  // its time again.
  for (int owed = 0; owed <= 3; ++owed) {
    LinkResult answer = LinkResult::NoResponse;
    const LinkResult result = link_.WaitUntil([&](const std::string& b) {
      if (Contains(b, "#") || (word == "info" && Contains(b, "Your choice: "))) {
        answer = LinkResult::Done;
      } else if (Contains(b, "ERROR")) {
        answer = LinkResult::WrongPassword;
      } else if (Contains(b, "BUSY")) {
        answer = LinkResult::Busy;
      } else {
        return Contains(b, "Password: ");
      }
      return true;
    });
    if (result != LinkResult::Done) return result;
    if (answer != LinkResult::NoResponse) {
      if (answer == LinkResult::Done) {
        outOfStep_ = false;
        // A relay on the way answers a connection at once: the unit's own answer shows
        // how far away it is.
        loginTurn_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
      }
      return answer;
    }
    link_.ClearBuffer();
  }
  return LinkResult::NoResponse;
}

Outcome Console::Login() {
  link_.SetTimeout(1000);
  link_.PurgeRead();
  LinkResult result = LinkResult::NoResponse;
  for (int attempt = 0; attempt < 3 && result == LinkResult::NoResponse; ++attempt) result = SendLogin(password);
  lastResult_ = Code(result);
  switch (result) {
    case LinkResult::Done: return Outcome::Done;
    case LinkResult::Stopped: prompter_.Message(Tr(kStoppedMessage)); return Outcome::Stopped;
    case LinkResult::LineDropped:
    case LinkResult::Flooded: prompter_.Message(ErrorMessage(Code(result), Direction::Read)); return Outcome::StopRun;
    case LinkResult::WrongPassword: {
      auto entered = prompter_.AskPassword(password);
      if (!entered) return Outcome::Stopped;
      password = *entered;
      return Outcome::Repeat;
    }
    case LinkResult::Busy:
      return prompter_.ErrorBox(Tr(kBusyMessage), false) == Choice::Stop ? Outcome::StopRun : Outcome::Repeat;
    default:
      return prompter_.ErrorBox(Tr(kNoResponseMessage), false) == Choice::Stop ? Outcome::StopRun : Outcome::Repeat;
  }
}

LinkResult Console::Quit() {
  link_.Write(" quit\r");
  link_.ClearBuffer();
  bool password = false;
  const LinkResult result = link_.WaitUntil([&](const std::string& b) {
    if (Contains(b, "OK")) return true;
    if (Contains(b, "Password:")) return password = true;
    return false;
  });
  if (result == LinkResult::Done && password) link_.Write("\r");
  return result;
}

Outcome Console::OutcomeOf(int code, const ZR_TABLE& table, Direction direction, const std::string& detail) {
  lastResult_ = code;
  if (code == Code(LinkResult::Done)) return Outcome::Done;
  if (code == Code(LinkResult::Stopped) || code == Code(LinkResult::CancelledByPeer)) {
    prompter_.Message(Tr(kStoppedMessage));
    return Outcome::Stopped;
  }
  // Nothing can be repeated over a connection that is gone: the run ends as for a cut
  // line, and its rows and summary say why.
  if (code == Code(LinkResult::LineDropped) || code == Code(LinkResult::Flooded)) return Outcome::StopRun;
  const std::string message = table.GetDescription() + ": " + ErrorMessage(code, direction);
  switch (prompter_.ErrorBox(detail.empty() ? message : message + ": " + detail, true)) {
    case Choice::Stop: return Outcome::StopRun;
    case Choice::Repeat: return Outcome::Repeat;
    case Choice::Skip: return Outcome::Skip;
  }
  return Outcome::Skip;
}

Outcome Console::ObjectOperation(const std::string& command, const ZR_TABLE& table, Direction direction,
                                 std::string& value) {
  link_.SetTimeout(1000);
  link_.PurgeRead();
  int code = Code(LinkResult::NoResponse);
  for (int attempt = 0; attempt < 3; ++attempt) {
    code = SendCommand(command, value);
    if (code == Code(LinkResult::Done) || code == Code(LinkResult::Stopped) || link_.Dropped()) break;
  }
  return OutcomeOf(code, table, direction);
}

Outcome Console::ReadObject(const ZR_TABLE& table, std::string& values) {
  if (aheadFor(&table)) {
    const Ahead ahead = std::move(ahead_.front());
    ahead_.pop_front();
    // A reply read ahead that was an error is asked again, with the questions it brings.
    if (ahead.code == Code(LinkResult::Done)) {
      values = ahead.value;
      lastResult_ = ahead.code;
      return Outcome::Done;
    }
  }
  return ObjectOperation(" geto " + table.value + " ", table, Direction::Read, values);
}

namespace {

// No unit has this object: its reply, "ERR 2", ends every window, and no table's can be
// taken for it.
constexpr const char* kWindowEnd = " geto 99999 ";
constexpr int kNoSuchObject = 2;
constexpr int kDefaultWindow = 8;
constexpr auto kSlowLine = std::chrono::milliseconds(20);

}  // namespace

int Console::Window() const {
  if (readAheadFailed_) return 1;
  if (window_) return std::max(1, *window_);
  return std::max(link_.RoundTrip(), loginTurn_) >= kSlowLine ? kDefaultWindow : 1;
}

void Console::ResetReadAhead() {
  ahead_.clear();
  readAheadFailed_ = false;
}

bool Console::ReadAheadFailed() {
  ahead_.clear();
  outOfStep_ = true;
  if (!link_.StopRequested() && !link_.Dropped()) readAheadFailed_ = true;
  return false;
}

bool Console::ReadAhead(const std::vector<const ZR_TABLE*>& tables, int copies) {
  ahead_.clear();
  if (tables.empty() || !InStep()) return false;
  link_.SetTimeout(1000);
  link_.PurgeRead();
  std::string batch;
  for (const ZR_TABLE* table : tables) {
    for (int c = 0; c < copies; ++c) batch += " geto " + table->value + " ";
  }
  link_.Write(ToWire(batch + kWindowEnd));
  link_.ClearBuffer();
  std::vector<Reply> replies;
  const size_t expected = tables.size() * static_cast<size_t>(copies) + 1;
  while (replies.size() < expected) {
    Reply reply;
    if (AwaitReply(reply) != LinkResult::Done) return ReadAheadFailed();
    link_.buffer().erase(0, reply.end);
    // The window's last reply came early: a command of the window was lost.
    if (reply.code == kNoSuchObject && replies.size() + 1 < expected) return ReadAheadFailed();
    replies.push_back(std::move(reply));
  }
  if (replies.back().code != kNoSuchObject || !Trim(link_.buffer()).empty()) return ReadAheadFailed();
  for (size_t t = 0; t < tables.size(); ++t) {
    const Reply& first = replies[t * copies];
    for (int c = 1; c < copies; ++c) {
      const Reply& copy = replies[t * copies + c];
      // A reply shifted by one lands beside another table's.
      if (copy.code != first.code || copy.value != first.value) return ReadAheadFailed();
    }
    for (int c = 0; c < copies; ++c) ahead_.push_back({tables[t], first.code, first.value});
  }
  return true;
}

Outcome Console::WriteObject(const ZR_TABLE& table, const std::string& values) {
  std::string ignored;
  return ObjectOperation(" seto " + table.value + " " + values + " ", table, Direction::Write, ignored);
}

Outcome Console::GetFileName(const ZR_TABLE& table, const std::string& suffix, std::string& name) {
  return ObjectOperation(" getp " + table.value + suffix + " ", table, Direction::Read, name);
}

Outcome Console::DeleteFile(const ZR_TABLE& table, const std::string& suffix) {
  std::string ignored;
  return ObjectOperation(" del " + table.value + suffix + " ", table, Direction::Write, ignored);
}

}  // namespace zr
