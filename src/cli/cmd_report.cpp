// zrtool report: the site's configuration as an HTML or PDF document for its customer.

#include <cstdio>

#include "cli.h"
#include "offscreen_gui.h"
#include "platform/path_text.h"
#include "device/unit_files.h"
#include "i18n/tr.h"
#include "report/report_file.h"

namespace zr::cli {

int CmdReport(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--html", "--pdf"}, {}, 1, 1);
  if (!args) return kUsage;
  // Comparing the two flags for equality rejects both bad cases at once: neither given (false ==
  // false) and both given (true == true). Past this line exactly one is set, so --html alone
  // decides the format and which option holds the output path.
  if (args->Has("--html") == args->Has("--pdf")) return UsageError(Tr("нужен один из --html FILE, --pdf FILE"));
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  OffscreenGui gui;
  const bool html = args->Has("--html");
  const std::string error =
      WriteReport(*open.base, TextOf(PathOf(args->positional[0]).filename()),
                  DiskMessageFolder(open.messageFolder), open.scenarios, PathOf(args->Get(html ? "--html" : "--pdf")),
                  html ? ReportFormat::Html : ReportFormat::Pdf);
  // An empty string from WriteReport means success; any other text is the reason, printed as it
  // stands.
  if (error.empty()) return kOk;
  std::fprintf(stderr, "zrtool: %s\n", error.c_str());
  return kUsage;
}

}  // namespace zr::cli
