// zrtool flow: the call flow of a base as DOT text, or laid out by Graphviz and drawn as
// SVG or PDF.
#include <cstdio>
#include <optional>

#include "platform/path_text.h"
#include "cli.h"
#include "device/unit_files.h"
#include "offscreen_gui.h"
#include "report/flow_picture.h"
#include "model/consistency.h"
#include "model/flow_dot.h"
#include "storage/file_io.h"
#include "i18n/tr.h"

namespace zr::cli {

int CmdFlow(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--svg", "--pdf"}, {"--dot"}, 1, 1);
  if (!args) return kUsage;
  const int outputs = (args->Has("--dot") ? 1 : 0) + (args->Has("--svg") ? 1 : 0) + (args->Has("--pdf") ? 1 : 0);
  if (outputs != 1) return UsageError(Tr("нужен один из --dot, --svg FILE, --pdf FILE"));
  int port = 0;
  if (args->Has("--port")) {
    const std::string text = args->Get("--port");
    port = text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : -1;
  }
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  if (const int ports = open.base->Type().portCount; port < 0 || port > ports) {
    return UsageError(Tr("--port: номер порта от 1 до ") + std::to_string(ports));
  }
  const DiskMessageFolder folder(open.messageFolder);
  const std::string dot =
      FlowDot(*open.base, TraceCallFlow(*open.base, port), CheckBase(*open.base, folder), folder);
  if (args->Has("--dot")) {
    std::fputs(dot.c_str(), stdout);
    return kOk;
  }
  const bool svg = args->Has("--svg");
  std::optional<OffscreenGui> gui;
  if (!svg) gui.emplace();  // Qt paints the PDF
  std::string bytes;
  std::string error = DrawFlow(dot, svg ? "svg" : "pdf", bytes);
  if (error.empty()) {
    try {
      WriteFileAtomically(PathOf(args->Get(svg ? "--svg" : "--pdf")), bytes);
      return kOk;
    } catch (const StorageError& failure) {
      error = failure.what();
    }
  }
  std::fprintf(stderr, "zrtool: %s\n", error.c_str());
  return kUsage;
}

}  // namespace zr::cli
