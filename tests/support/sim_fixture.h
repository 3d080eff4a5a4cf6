// The program's side of a link to an in-process simulated unit, and a prompter that
// answers from a script and remembers what it was asked.
#pragma once

#include <deque>
#include <thread>

#include "device/console.h"
#include "device/loopback.h"
#include "device/message_transfer.h"
#include "sim/sim_unit.h"
#include "temp_dir.h"

namespace zr::test {

// Each question is logged in `asked` before an answer is taken from the front of its queue. An
// empty queue answers Stop, Cancel or nullopt, so a question the test did not script is declined.
class ScriptedPrompter : public Prompter {
 public:
  Choice ErrorBox(const std::string& text, bool skipEnabled) override {
    asked.push_back("box:" + text + (skipEnabled ? "" : " [no skip]"));
    if (choices.empty()) return Choice::Stop;
    const Choice c = choices.front();
    choices.pop_front();
    return c;
  }
  void Message(const std::string& text) override { asked.push_back("message:" + text); }
  std::optional<std::string> AskPassword(const std::string& current) override {
    asked.push_back("password:" + current);
    if (passwords.empty()) return std::nullopt;
    std::string next = passwords.front();
    passwords.pop_front();
    return next;
  }

  Answer AskForMany(const std::string& text) override {
    asked.push_back("query:" + text);
    if (answers.empty()) return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }

  std::deque<Choice> choices;
  std::deque<Answer> answers;
  std::deque<std::string> passwords;
  std::vector<std::string> asked;
};

class SimFixture {
 public:
  explicit SimFixture(sim::Faults faults = {}, int configId = 29)
      : unit((dir / "unit").string(), faults, configId) {
    auto [ours, theirs] = MakeLoopback();
    programEnd = std::move(ours);
    unitEnd = std::move(theirs);
    // Started only after both ends exist, since the thread uses unitEnd at once; it serves the
    // unit while the test drives the link.
    server = std::thread([this] { unit.unit.Serve(*unitEnd, stop); });
    link.SetTransport(programEnd.get());
    console.password = "8051";
  }
  ~SimFixture() {
    // The flag must be set before the join, which waits for Serve to return. The join must come
    // before the members go: the thread uses unit and unitEnd, and destroying a joinable
    // std::thread ends the program.
    stop = true;
    server.join();
  }

  struct Unit {
    Unit(const std::string& storage, const sim::Faults& faults, int configId) : unit(configId, storage, faults) {}
    sim::SimUnit unit;
  };

  // Members are built in this order: unit needs the path from dir, and console needs link and
  // prompter.
  TempDir dir;
  Unit unit;
  std::unique_ptr<LoopbackEnd> programEnd;
  std::unique_ptr<LoopbackEnd> unitEnd;
  std::atomic<bool> stop{false};
  std::thread server;
  Link link;
  ScriptedPrompter prompter;
  Console console{link, prompter};
};

}  // namespace zr::test
