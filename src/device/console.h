// The unit's text console: login, object reads and writes, message-file names, and
// logging out. Every wait goes through the Link; every question through the Prompter.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link.h"
#include "prompter.h"
#include "result_codes.h"

namespace zr {

class ZR_TABLE;

struct Reply {
  bool complete = false;
  int code = 0;       // 0 for "OK", else the number after "ERR"
  std::string value;  // what the unit printed before the status word, trimmed
  size_t end = 0;     // bytes of the buffer through the reply's prompt
};

// A reply is complete when a status word stands before the first "#".
Reply ParseReply(std::string_view buffer);

class Console {
 public:
  Console(Link& link, Prompter& prompter) : link_(link), prompter_(prompter) {}

  // The password the link logs in with; replaceable at the wrong-password question and
  // never written back to the base.
  std::string password;

  // One status-reply exchange with the time-out set on the link: a result code, Done or
  // the unit's error number, NoResponse or Stopped; the value text in `value` (UTF-8).
  int SendCommand(const std::string& command, std::string& value);
  // From any state of the unit to logged in: Done, NoResponse, Stopped, WrongPassword or
  // Busy.
  LinkResult SendLogin(const std::string& word);
  // Done when logged in; Stopped, StopRun ("Остановить") or Repeat.
  Outcome Login();
  // Done, NoResponse or Stopped.
  LinkResult Quit();

  // Object operations: errors are retried twice, then put to the user.
  Outcome ReadObject(const ZR_TABLE& table, std::string& values);
  Outcome WriteObject(const ZR_TABLE& table, const std::string& values);
  Outcome GetFileName(const ZR_TABLE& table, const std::string& suffix, std::string& name);
  Outcome DeleteFile(const ZR_TABLE& table, const std::string& suffix);

  // Turns a result into an outcome, asking the user where the result is an error.
  // `detail` (the file and the system's reason) follows the message when given.
  Outcome OutcomeOf(int code, const ZR_TABLE& table, Direction direction, const std::string& detail = "");
  // The result code the last object operation ended with (Done, a unit error,
  // NoResponse, ...).
  int lastResult() const { return lastResult_; }

  // A command the unit did not answer in time (or whose wait was stopped) may still be
  // answered, and that reply would be taken for the next command's. From then on no
  // command is sent until a fresh login proves the line in step: the unit answers in
  // order, and the password prompt its "quit" brings comes after every earlier reply.
  void LostStep() { outOfStep_ = true; }
  // Logs in again when the line is out of step; true when it is in step.
  bool InStep();

  // Reads sent several at a time where the line is slow: `window` tables' reads in flight
  // (1 turns it off); none chosen, 8 where the round trip (measured at connect, or the
  // login's answer) is 20 ms or more, else 1.
  void SetWindow(std::optional<int> window) { window_ = window; }
  int Window() const;
  // Sends " geto " for each of `tables`, `copies` times each and back to back, then one
  // whose reply no table gives (a code no unit has: "ERR 2"), and takes the replies in
  // order; ReadObject then takes the ones that came "OK" without asking the unit again.
  // False, with nothing kept, when the replies do not fit the commands (one lost or
  // merged by the unit, the copies of a table differing, the last reply not where it
  // belongs): then the line is put back in step and reads go one at a time until
  // ResetReadAhead, and `readAheadFailed()` says so.
  bool ReadAhead(const std::vector<const ZR_TABLE*>& tables, int copies);
  // Forgets what was read ahead (the unit may change after this run) and allows reading
  // ahead again.
  void ResetReadAhead();
  bool readAheadFailed() const { return readAheadFailed_; }
  // A reply of `table` was read ahead and waits.
  bool aheadFor(const ZR_TABLE* table) const { return !ahead_.empty() && ahead_.front().table == table; }

  Link& link() { return link_; }
  Prompter& prompter() { return prompter_; }

 private:
  Outcome ObjectOperation(const std::string& command, const ZR_TABLE& table, Direction direction,
                          std::string& value);
  // At the password prompt: the word, and the unit's answer (Done, NoResponse, Stopped,
  // WrongPassword or Busy).
  LinkResult EnterPassword(const std::string& word);
  // Waits for the next complete status reply in the buffer: NoResponse when the unit
  // logged out instead (its password prompt), else what the wait ended with.
  LinkResult AwaitReply(Reply& reply);
  // The replies did not fit: nothing read ahead is kept, and the line is out of step.
  bool ReadAheadFailed();

  Link& link_;
  Prompter& prompter_;
  int lastResult_ = Code(LinkResult::Done);
  bool outOfStep_ = false;
  std::optional<int> window_;
  std::chrono::milliseconds loginTurn_{0};  // from the password sent to the unit's prompt
  bool readAheadFailed_ = false;
  struct Ahead {
    const ZR_TABLE* table;
    int code;
    std::string value;
  };
  std::deque<Ahead> ahead_;  // replies read ahead, in the order of the commands
};

// What "Пропустить" means where an operation is repeated while the user asks.
enum class SkipMeans { Skip, Repeat };

// Runs an object operation (or the login) again while the user answers "Повторить". What
// the program cannot go on without (the device information) takes `SkipMeans::Repeat`:
// a "Пропустить" repeats it too. The last outcome.
template <typename Operation>
Outcome RepeatAsked(Operation operation, SkipMeans skip = SkipMeans::Skip) {
  for (;;) {
    const Outcome outcome = operation();
    if (outcome != Outcome::Repeat && !(outcome == Outcome::Skip && skip == SkipMeans::Repeat)) return outcome;
  }
}

// Text between the program and the unit travels in Windows-1251.
std::string ToWire(const std::string& utf8);
std::string FromWire(std::string_view bytes);

}  // namespace zr
