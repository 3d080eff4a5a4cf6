// zrtool read and write: runs over the tables of a configuration file.
#include <cstdio>
#include <sstream>

#include "cli.h"
#include "device/message_transfer.h"
#include "device/run.h"
#include "device_session.h"

namespace zr::cli {
namespace {

// Progress lines instead of a window.
class LineView : public RunView {
 public:
  explicit LineView(const std::vector<RunEntry>& entries) : entries_(entries) {}
  void ShowRows(const std::vector<std::string>&) override {}
  void SelectRow(int) override {}
  void SetStatus(int row, const std::string& status) override {
    if (status.empty()) return;
    std::printf("%d/%zu %s: %s\n", row + 1, entries_.size(), entries_[row].table->name.c_str(), status.c_str());
    std::fflush(stdout);
  }
  void SetPanel(int panel, const std::string& text) override {
    if (panel == 1) summary = text;
  }
  void SetState(RunState) override {}
  void DeviceInfoChanged() override {}

  std::string summary;

 private:
  const std::vector<RunEntry>& entries_;
};

void Leaves(ZR_TABLE& table, std::vector<RunEntry>& out) {
  const auto children = table.TreeChildren();
  if (children.empty()) out.push_back({table.GetDescription(), &table});
  for (ZR_TABLE* child : children) Leaves(*child, out);
}

// The tables named in LIST (a container stands for its tables), or every leaf table.
bool Selection(ZR_BASE& base, const std::string& list, std::vector<RunEntry>& out) {
  if (list.empty()) {
    for (ZR_TABLE* top : base.TreeChildren()) Leaves(*top, out);
    return true;
  }
  std::stringstream names(list);
  std::string name;
  while (std::getline(names, name, ',')) {
    ZR_TABLE* table = name == "DEVICEINFO" || name == "CLOCK" ? nullptr : base.FindTable(name);
    if (!table || table == &base) {
      std::fprintf(stderr, "zrtool: no table %s to move\n", name.c_str());
      return false;
    }
    Leaves(*table, out);
  }
  return true;
}

std::optional<bool> YesNo(const Args& args, const std::string& option) {
  if (!args.Has(option)) return std::nullopt;
  return args.Get(option) == "yes";
}

int Run(const std::vector<std::string>& argv, RunMode mode) {
  std::vector<std::string> valued = kLinkOptions;
  valued.insert(valued.end(), {"--tables", "--replace-files", "--delete-files"});
  auto args = ParseArgs(argv, valued, {"--no-messages"});
  if (!args || args->positional.size() != 1) return Usage();
  for (const char* option : {"--replace-files", "--delete-files"}) {
    if (args->Has(option) && args->Get(option) != "yes" && args->Get(option) != "no") {
      return Usage(std::string(option) + " takes yes or no");
    }
  }
  const std::string file = args->positional[0];
  args->options["--base"] = file;
  DeviceSession s;
  if (auto failed = s.Start(*args)) return *failed;
  s.prompter->replaceFiles = YesNo(*args, "--replace-files");
  s.prompter->deleteFiles = YesNo(*args, "--delete-files");

  std::vector<RunEntry> entries;
  if (!Selection(*s.open.base, args->Get("--tables"), entries)) return kUsage;
  LineView view(entries);
  OperationsRun op(s.connection->console(), view);
  op.mode = mode;
  op.selection = entries;
  op.loadMessages = !args->Has("--no-messages");
  op.messageFolder = s.open.messageFolder;
  TempFolder temp;
  op.tempFolder = temp.path();
  op.deviceInfo = s.open.base->deviceInfo.get();
  op.Show(args->Get("--port"));
  op.Start();
  s.connection->DisconnectDevice();
  std::printf("%s\n", view.summary.c_str());
  if (mode == RunMode::Read) {
    if (op.state() != RunState::ReadComplete) return kRefused;
    op.Ready();
    return s.Save(file) ? kOk : kUsage;
  }
  return op.state() == RunState::WriteComplete ? kOk : kRefused;
}

}  // namespace

int CmdRead(const std::vector<std::string>& argv) { return Run(argv, RunMode::Read); }
int CmdWrite(const std::vector<std::string>& argv) { return Run(argv, RunMode::Write); }

}  // namespace zr::cli
