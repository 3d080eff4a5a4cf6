// The simulated unit's console: the password prompt, the object commands (geto, seto,
// getp, del, ul, dl, the clock) and the replies, with the faults asked for.
#include "sim_session.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <thread>

#include "device/console.h"
#include "device/link.h"
#include "device/ymodem.h"
#include "platform/platform.h"

namespace zr::sim {

namespace fs = std::filesystem;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The unit's error numbers for a failed transfer.
int TransferError(LinkResult result) {
  switch (result) {
    case LinkResult::NoHeader:
    case LinkResult::NoResponse: return 11;
    case LinkResult::TooManyFailures: return 14;
    default: return 13;
  }
}

}  // namespace

// Works off everything complete in the buffer before reading again: as long as Step consumes
// something the loop goes straight round, and only an unfinished piece leads to a read. The short
// read timeout lets an idle session notice stop_, a power cycle or the next simulated call.
void SimUnit::Session::Run() {
  while (!stop_.load()) {
    // exchange takes the request and clears it in one step, so one PowerCycle call from another
    // thread gives one Boot.
    if (unit_.powerCycle_.exchange(false)) Boot();
    if (Step()) continue;
    line_.ReadSome(link_.buffer(), std::chrono::milliseconds(50));
    // A unit's input buffer is small: commands that come faster than it works through
    // them are lost, whole or in part.
    if (const size_t room = unit_.faults_.inputBufferBytes; room > 0 && state_ == State::Command && link_.buffer().size() > room) {
      // The front is kept and the tail lost: with room for 12 bytes, "geto 502 geto 503 " becomes
      // "geto 502 get". Password and menu input is not cut.
      link_.buffer().resize(room);
    }
    if (streaming_) Stream();
  }
}

void SimUnit::Session::Send(const std::string& text) {
  if (unit_.faults_.silent) return;
  int delay = unit_.replyDelayMs.load();
  if (const int jitter = unit_.faults_.replyJitterMs; jitter > 0) {
    // Both bounds are included: a delay of 100 with a jitter of 30 gives 100 to 130 ms. Stream
    // draws from the same seeded generator, so simulated calls shift the sequence.
    delay += std::uniform_int_distribution<int>(0, jitter)(jitter_);
  }
  if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  link_.Write(ToWire(text));
}

bool SimUnit::Session::Step() {
  switch (state_) {
    case State::Password: return PasswordStep();
    case State::Command: return CommandStep();
    case State::Info: return InfoStep();
  }
  return false;
}

// Read from the base at each login attempt, so a password written with seto counts from the next
// login on.
std::string SimUnit::Session::Password() {
  std::lock_guard guard(unit_.mutex_);
  return unit_.base_->FindTable("SYSPARAM")->FindField("Password[1]")->GetValue();
}

// Takes one line up to its '\r'; a '\n' after it stays in the buffer and is trimmed from the front
// of the next line. The order of the tests matters: the menu words are answered even under the
// busy and wrongPassword faults, and busy hides whether the password was right.
bool SimUnit::Session::PasswordStep() {
  std::string& b = Buffer();
  const size_t end = b.find('\r');
  if (end == std::string::npos) return false;
  std::string line = FromWire(b.substr(0, end));
  b.erase(0, end + 1);
  while (!line.empty() && IsSpace(line.front())) line.erase(0, 1);
  while (!line.empty() && IsSpace(line.back())) line.pop_back();
  if (line == "6") ++unit_.loginTries_;
  if (line.empty() || line == "6" || line == "quit") {
    Send("\r\nPassword: ");
  } else if (line == "info") {
    state_ = State::Info;
    Send("\r\n1 - протокол обработки вызовов\r\n6 - выход\r\nYour choice: ");
  } else if (unit_.faults_.busy) {
    Send("\r\nBUSY\r\nPassword: ");
  } else if (unit_.faults_.wrongPassword || line != Password()) {
    Send("\r\nERROR\r\nPassword: ");
  } else {
    ++unit_.logins_;
    if (unit_.onEvent) unit_.onEvent("login");
    state_ = State::Command;
    Send("\r\n#");
  }
  return true;
}

// Leaves `pos` on the blank or '\r' that ended the word, not past it, so the caller can see which
// it was and erase it too: "geto 502 " read from 0 gives "geto" and pos 4.
bool SimUnit::Session::Word(const std::string& b, size_t& pos, std::string& word) {
  const size_t end = b.find_first_of(" \r", pos);
  if (end == std::string::npos) return false;
  word = b.substr(pos, end - pos);
  pos = end;
  return true;
}

// Parses from the start of the buffer each time and erases a command only once all of it is there.
// A false return therefore leaves its bytes in place, and the next call parses them again together
// with what has arrived since.
bool SimUnit::Session::CommandStep() {
  std::string& b = Buffer();
  size_t pos = 0;
  while (pos < b.size() && IsSpace(b[pos])) ++pos;
  if (pos > 0) {
    b.erase(0, pos);
    return true;
  }
  if (b.empty()) return false;
  if (b.compare(0, 2, "6\r") == 0) {  // leaving a menu: nothing to leave here
    b.erase(0, 2);
    return true;
  }
  std::string command;
  if (!Word(b, pos, command)) return false;
  if (command == "quit") {
    if (b[pos] != '\r') return false;
    b.erase(0, pos + 1);
    state_ = State::Password;
    if (unit_.onEvent) unit_.onEvent("quit");
    Send("\r\nOK\r\nPassword: ");
    return true;
  }
  const bool known = command == "geto" || command == "seto" || command == "getp" || command == "del" ||
                     command == "ul" || command == "dl";
  if (!known) {
    // Only the unknown word and its delimiter go; what follows is read as a new command, so "foo
    // 502 " is answered ERROR twice.
    b.erase(0, pos + 1);
    Send("\r\nERROR\r\n#");
    return true;
  }
  size_t at = pos + 1;
  std::string code;
  if (at >= b.size() || !Word(b, at, code)) return false;
  std::vector<std::string> items;
  if (command == "seto") {
    // The table tells how many values to wait for. Without one the list cannot be delimited, so
    // Execute gets the code with no items and turns it down.
    ZR_TABLE* table = Table(code);
    if (table && !Items(*table, b, at, items)) return false;
  }
  // Erased before Execute, because ul and dl go on to use the same link buffer for their transfer.
  b.erase(0, std::min(b.size(), at + 1));
  Execute(command, code, items);
  return true;
}

// Splits on blanks, keeping a quoted string whole with its quotes: "'Main hall' 5 " gives the
// items "'Main hall'" and "5". On false, `items` may be partly filled; CommandStep starts each
// attempt with an empty list.
bool SimUnit::Session::Items(const ZR_TABLE& table, const std::string& b, size_t& at, std::vector<std::string>& items) {
  size_t count = 0;
  // File fields are not part of a write, so they must not be waited for.
  for (const auto& field : table.fields) count += field->type->Kind() != TypeKind::File;
  size_t pos = at + 1;
  for (size_t i = 0; i < count; ++i) {
    while (pos < b.size() && b[pos] == ' ') ++pos;
    if (pos >= b.size()) return false;
    size_t end;
    if (b[pos] == '\'') {
      const size_t close = b.find('\'', pos + 1);
      if (close == std::string::npos) return false;
      end = close + 1;
    } else {
      end = b.find(' ', pos);
    }
    if (end == std::string::npos || end >= b.size()) return false;  // its blank has not come yet
    items.push_back(FromWire(b.substr(pos, end - pos)));
    pos = end;
  }
  at = pos;
  return true;
}

ZR_TABLE* SimUnit::Session::Table(const std::string& code) {
  const auto found = unit_.tables_.find(code);
  return found != unit_.tables_.end() ? found->second : nullptr;
}

bool SimUnit::Session::FileKey(const std::string& key) {
  ZR_TABLE* table = Table(key);
  if (table && table->FindField("Desc") && table->FieldAt(0)->type->Kind() == TypeKind::File) return true;
  // A mailbox greeting: key "50210" is accepted when table "502" has a Greet field. The size test
  // keeps a bare "10" from being looked up as an empty code.
  if (key.size() > 2 && key.compare(key.size() - 2, 2, "10") == 0) {
    ZR_TABLE* mailbox = Table(key.substr(0, key.size() - 2));
    return mailbox && mailbox->FindField("Greet");
  }
  return false;
}

std::string SimUnit::Session::FileItem(const std::string& key) {
  auto it = unit_.files_.find(key);
  if (it == unit_.files_.end()) return "{}";
  std::error_code ec;
  return "{" + key + ":" + it->second.name + ":" + std::to_string(fs::file_size(it->second.path, ec)) + "}";
}

uint64_t SimUnit::Session::FreeSpace() {
  uint64_t used = 0;
  std::error_code ec;
  for (const auto& [key, file] : unit_.files_) used += fs::file_size(file.path, ec);
  // The sum is unsigned, so it is clamped: files of 600 and 500 bytes in a capacity of 1000 leave
  // 0 instead of wrapping to a huge number.
  return used >= unit_.capacity_ ? 0 : unit_.capacity_ - used;
}

std::string SimUnit::Session::Values(ZR_TABLE& table) {
  std::string values;
  // The device information answers with its first four fields, a fixed 0 and the free space, not
  // with its whole field list.
  if (&table == unit_.base_->deviceInfo.get()) {
    for (int i = 0; i < 4; ++i) values += table.FieldAt(i)->GetValue() + " ";
    return values + "0 " + std::to_string(FreeSpace());
  }
  for (const auto& field : table.fields) {
    if (field->type->Kind() == TypeKind::File) {
      values += FileItem(table.value + (field->key == "Greet" ? "10" : "")) + " ";
    } else {
      values += field->GetValue() + " ";
    }
  }
  return values;
}

int SimUnit::Session::Apply(ZR_TABLE& table, const std::vector<std::string>& items) {
  std::string list;
  // Items still carry their quotes, so joining them with blanks restores the list in the form it
  // was sent.
  for (const std::string& item : items) list += item + " ";
  // Checked on a twin first, as a run checks what a unit answers: a list with a refused
  // value changes nothing.
  if (!unit_.twins_) unit_.twins_ = std::make_unique<TwinTables>(unit_.base_->Type());
  if (!unit_.twins_->Refusals(table, list, ValueList::Sent).empty()) return 3;
  RefusalsOf([&] { table.ParseSentValues(list); });
  return 0;
}

// Looks up and changes the unit under the mutex, but releases it on each path before replying or
// handing over. Send may sleep, and Receive and Transmit lock the same non-recursive mutex, so
// calling them with it held would deadlock.
void SimUnit::Session::Execute(const std::string& command, const std::string& code, const std::vector<std::string>& items) {
  std::unique_lock guard(unit_.mutex_);
  ++unit_.commands_[command];
  // Runs with the mutex held, so the callback must not take lock() itself; the "login" and "quit"
  // events come without it.
  if (unit_.onEvent) unit_.onEvent(command + " " + code);
  auto fault = unit_.faults_.errors.find(code);
  // Requests are counted only for codes that have a fault, whatever the command: with {"502", {14,
  // 2}} the first two requests for 502 get ERR 14 and the third is carried out.
  if (fault != unit_.faults_.errors.end() && ++unit_.requests_[code] <= fault->second.second) {
    guard.unlock();
    Status(fault->second.first);
    return;
  }
  if (command == "geto" || command == "seto") {
    ZR_TABLE* table = Table(code);
    if (!table) {
      guard.unlock();
      return Status(2);
    }
    if (table == unit_.base_->clock.get()) {
      guard.unlock();
      return Clock(command, items);
    }
    if (command == "geto") {
      const std::string values = Values(*table);
      guard.unlock();
      return Send("\r\n" + values + "\r\nOK\r\n#");
    }
    const int result = Apply(*table, items);
    auto altered = unit_.faults_.alter.find(code);
    // The altered value goes in after a successful write and the answer is still OK, so only
    // reading the object back shows the difference.
    if (result == 0 && altered != unit_.faults_.alter.end()) {
      if (ZR_RECORD* field = table->FindField(altered->second.first)) field->type->SetValue(altered->second.second);
    }
    if (result == 0 && unit_.onChange) unit_.onChange();
    guard.unlock();
    return Status(result);
  }
  if (!FileKey(code)) {
    guard.unlock();
    return Status(2);
  }
  if (command == "getp") {
    const std::string item = FileItem(code);
    guard.unlock();
    return Send("\r\n" + item + "\r\nOK\r\n#");
  }
  if (command == "del") {
    auto it = unit_.files_.find(code);
    if (it == unit_.files_.end()) {
      guard.unlock();
      return Status(16);
    }
    std::error_code ec;
    fs::remove(it->second.path, ec);
    unit_.files_.erase(it);
    if (unit_.onChange) unit_.onChange();
    guard.unlock();
    return Status(0);
  }
  // Refused before the receiver starts, so the sender gets ERR 15 where it expects the first "C".
  if (command == "ul" && unit_.faults_.keepFiles && unit_.files_.count(code)) {
    guard.unlock();
    return Status(15);
  }
  guard.unlock();
  if (command == "ul") return Receive(code);
  Transmit(code);
}

// Both directions use DDMMYY HHMM SS: 14:07:09 on 5 March 2024 is "050324 1407 09". The time is
// computed from clockOffset, not kept in the clock table's fields.
void SimUnit::Session::Clock(const std::string& command, const std::vector<std::string>& items) {
  using namespace std::chrono;
  const std::time_t now = static_cast<std::time_t>(system_clock::to_time_t(system_clock::now()) + unit_.clockOffset.load());
  if (command == "geto") {
    const std::tm t = LocalTime(now);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d%02d%02d %02d%02d %02d", t.tm_mday, t.tm_mon + 1, t.tm_year % 100, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return Send(std::string("\r\n") + text + "\r\nOK\r\n#");
  }
  std::tm t{};
  const std::string all = items.size() == 3 ? items[0] + items[1] + items[2] : std::string();
  if (all.size() != 12 || all.find_first_not_of("0123456789") != std::string::npos) return Status(3);
  auto two = [&](size_t at) { return (all[at] - '0') * 10 + (all[at + 1] - '0'); };
  t.tm_mday = two(0);
  t.tm_mon = two(2) - 1;
  // tm_year counts from 1900, so "24" becomes 124, the year 2024; two digits cover 2000 to 2099.
  t.tm_year = 100 + two(4);
  t.tm_hour = two(6);
  t.tm_min = two(8);
  t.tm_sec = two(10);
  // A negative value makes mktime work out whether daylight saving time applies on that date.
  t.tm_isdst = -1;
  const auto set = std::mktime(&t);
  unit_.clockOffset = static_cast<long long>(set - system_clock::to_time_t(system_clock::now()));
  Status(0);
}

// The transfer runs without the mutex and into a dot folder, which AdoptStoredFiles skips, so an
// interrupted file does not pass for a stored one. The object's old file is replaced only after
// the transfer is done.
void SimUnit::Session::Receive(const std::string& key) {
  const fs::path incoming = unit_.storage_ / ".incoming";
  std::error_code ec;
  fs::create_directories(incoming, ec);
  // The receiver's first "C" is the unit's answer to " ul ".
  std::string name;
  const LinkResult result = ReceiveFile(link_, incoming, name, {});
  // A transfer that is done but brought no name falls to TransferError's default, 13.
  if (result != LinkResult::Done || name.empty()) return Status(TransferError(result));
  std::lock_guard guard(unit_.mutex_);
  const fs::path folder = unit_.storage_ / key;
  fs::create_directories(folder, ec);
  auto old = unit_.files_.find(key);
  // The new file may have another name; without this both would lie in the folder, and
  // AdoptStoredFiles keeps one entry per key.
  if (old != unit_.files_.end()) fs::remove(old->second.path, ec);
  fs::rename(incoming / name, folder / name, ec);
  if (unit_.faults_.truncateFiles > 0) {
    const uintmax_t size = fs::file_size(folder / name, ec);
    const auto cut = static_cast<uintmax_t>(unit_.faults_.truncateFiles);
    // A file no longer than the cut ends up empty: 100 bytes with a cut of 128 leave 0.
    fs::resize_file(folder / name, size > cut ? size - cut : 0, ec);
  }
  unit_.files_[key] = {name, folder / name};
  if (unit_.onChange) unit_.onChange();
  Status(0);
}

// Copies the path under the mutex and sends without it, so a long transfer does not block other
// users of the unit. The file goes out only after the other side has answered START with the "C"
// of a YModem receiver.
void SimUnit::Session::Transmit(const std::string& key) {
  fs::path path;
  {
    std::lock_guard guard(unit_.mutex_);
    auto it = unit_.files_.find(key);
    if (it != unit_.files_.end()) path = it->second.path;
  }
  if (path.empty()) return Send("-\r\n#");
  Send("START");
  link_.ClearBuffer();
  if (link_.WaitUntil([](const std::string& b) { return b.find('C') != std::string::npos; }, 10000) != LinkResult::Done) {
    return Status(11);
  }
  link_.ClearBuffer();
  const LinkResult result = SendFile(link_, path, {});
  Status(result == LinkResult::Done ? 0 : TransferError(result));
}

}  // namespace zr::sim
