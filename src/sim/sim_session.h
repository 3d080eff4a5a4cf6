// One connection of the simulated unit to the line: its console and object commands
// (sim_console.cpp), its boot loader and reset (sim_boot.cpp), and the stream of its
// diagnostics log (sim_log.cpp).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "device/link.h"
#include "faulty_line.h"
#include "model/refusal.h"
#include "sim_unit.h"

namespace zr::sim {

// The unit says nothing through the program's reporter.
class Silence : public Reporter {
 public:
  void Report(const std::string&) override {}
};

class SimUnit::Session {
 public:
  Session(SimUnit& unit, Transport& line, const std::atomic<bool>& stop)
      : unit_(unit), line_(line, unit.faults_), link_(&line_), stop_(stop) {}

  void Run();

 private:
  enum class State { Password, Command, Info };

  std::string& Buffer() { return link_.buffer(); }

  void Send(const std::string& text);
  void Status(int code) { Send(code == 0 ? "\r\nOK\r\n#" : "\r\nERR " + std::to_string(code) + "\r\n#"); }

  // Handles one complete piece of input; false when more must arrive first.
  bool Step();
  std::string Password();

  bool PasswordStep();

  bool InfoStep();

  // One diagnostics record: {K.PORT TIMESTAMP message}, the stamp 17 characters.
  void Record(int port, const char* kind, const std::string& message);

  // While the log streams, each simulated call leaves records on its line port.
  void Stream();

  // Reads until `text` arrives or `ms` pass; what came before it is dropped.
  bool Expect(const std::string& text, int ms);

  // The power-on sequence: the boot loader, the start-up banner and its repairs menu.
  void Boot();

  void Reset();

  // Reads a word ending in a blank at `pos`; false when its end has not arrived yet.
  static bool Word(const std::string& b, size_t& pos, std::string& word);

  bool CommandStep();

  // The value list of a write: one item per non-file field, a quoted string as one.
  static bool Items(const ZR_TABLE& table, const std::string& b, size_t& at, std::vector<std::string>& items);

  ZR_TABLE* Table(const std::string& code);

  // Message tables keep their file under their code, mailboxes under code + "10".
  bool FileKey(const std::string& key);
  std::string FileItem(const std::string& key);

  uint64_t FreeSpace();

  std::string Values(ZR_TABLE& table);

  // 0, or 3 when an item is refused (then nothing changes).
  int Apply(ZR_TABLE& table, const std::vector<std::string>& items);

  void Execute(const std::string& command, const std::string& code, const std::vector<std::string>& items);

  // The clock keeps running from what was set: an offset to the computer's clock.
  void Clock(const std::string& command, const std::vector<std::string>& items);
  void Receive(const std::string& key);

  void Transmit(const std::string& key);

  SimUnit& unit_;
  FaultyLine line_;
  Link link_;
  const std::atomic<bool>& stop_;
  State state_ = State::Password;
  bool streaming_ = false;
  std::chrono::steady_clock::time_point nextCall_;
  uint64_t callCount_ = 0;
  std::mt19937 jitter_{unit_.faults_.seed};
};

}  // namespace zr::sim
