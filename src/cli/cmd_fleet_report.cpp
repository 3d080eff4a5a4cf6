// zrtool fleet report: the fleet's status as HTML or PDF, from what the last contacts and
// the unit history say; no unit is asked.
#include <cstdio>

#include "platform/path_text.h"
#include "cli.h"
#include "fleet/fleet_status.h"
#include "fleet_args.h"
#include "i18n/tr.h"
#include "offscreen_gui.h"
#include "report/fleet_report.h"

namespace zr::cli {

int CmdFleetReport(const std::vector<std::string>& argv) {
  SetCommandName("fleet report");
  auto args = ParseArgs(std::vector<std::string>(argv.begin() + 1, argv.end()), {"--html", "--pdf", "--only"}, {}, 1, 1);
  if (!args) return kUsage;
  if (args->Has("--html") == args->Has("--pdf")) return UsageError(Tr("нужен один из --html FILE, --pdf FILE"));
  int exitCode = kOk;
  auto fleet = LoadFleet(*args, exitCode);
  if (!fleet) return exitCode;
  const auto rows = StatusRows(fleet->units, fleet->state, UnitHistory(UnitHistory::DefaultRoot()), std::time(nullptr));
  OffscreenGui gui;
  const bool html = args->Has("--html");
  const std::string out = args->Get(html ? "--html" : "--pdf");
  const std::string error = WriteFleetReport(TextOf(fleet->inventory.file().filename()), rows, NowText(), out,
                                             html ? ReportFormat::Html : ReportFormat::Pdf);
  if (!error.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", error.c_str());
    return kRefused;
  }
  std::printf(Tr("отчёт: %s\n"), out.c_str());
  return kOk;
}

}  // namespace zr::cli
