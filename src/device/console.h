// The unit's text console: login, object reads and writes, message-file names, and
// logging out. Every wait goes through the Link; every question through the Prompter.
#pragma once

#include <string>
#include <string_view>

#include "link.h"
#include "prompter.h"
#include "result_codes.h"

namespace zr {

class ZR_TABLE;

struct Reply {
  bool complete = false;
  int code = 0;       // 0 for "OK", else the number after "ERR"
  std::string value;  // what the unit printed before the status word, trimmed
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

  Link& link() { return link_; }
  Prompter& prompter() { return prompter_; }

 private:
  Outcome ObjectOperation(const std::string& command, const ZR_TABLE& table, Direction direction,
                          std::string& value);
  // At the password prompt: the word, and the unit's answer (Done, NoResponse, Stopped,
  // WrongPassword or Busy).
  LinkResult EnterPassword(const std::string& word);
  Link& link_;
  Prompter& prompter_;
  int lastResult_ = Code(LinkResult::Done);
  bool outOfStep_ = false;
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
