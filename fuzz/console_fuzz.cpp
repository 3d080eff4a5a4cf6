// The sending side of the link fed hostile replies: reading and writing a table, naming
// and deleting a file, and quitting, against whatever the "unit" answers. Nothing may
// crash, hang, or loop: every wait ends when the input does. (Logging in starts by
// collecting all a unit says for a whole time-out, which here takes the whole input: the
// reply parser behind it is the one these operations use.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/console.h"
#include "fuzz_base.h"
#include "fuzz_line.h"
#include "model/refusal.h"

namespace {

// Answers every question so that the operation ends: skip an error, no other password.
class Answers : public zr::Prompter {
 public:
  zr::Choice ErrorBox(const std::string&, bool skipEnabled) override {
    return skipEnabled ? zr::Choice::Skip : zr::Choice::Stop;
  }
  void Message(const std::string&) override {}
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  zr::Answer AskForMany(const std::string&) override { return zr::Answer::Cancel; }
};

class Quiet : public zr::Reporter {
 public:
  void Report(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Quiet quiet;
  zr::SetReporter(&quiet);
  zr::ZR_BASE& base = zr::fuzz::SharedBase(0);
  zr::Link link;
  zr::fuzz::FuzzLine line(data, size, link);
  link.SetTransport(&line);
  Answers answers;
  zr::Console console(link, answers);
  static const zr::ZR_TABLE& menu = *base.FindTable("MENU(7)");
  static const zr::ZR_TABLE& message = *base.FindTable("MsgTable(3)");
  std::string values;
  console.ReadObject(menu, values);
  console.WriteObject(menu, menu.ComposeValues());
  std::string name;
  console.GetFileName(message, "", name);
  console.DeleteFile(message, "");
  console.Quit();
  return 0;
}
