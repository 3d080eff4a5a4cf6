// zrtool lint and flow: the base as a whole. The consistency check, one finding a line
// or as JSON; the call flow as DOT text, or laid out and drawn as SVG or PDF.
#include <cstdio>

#include "cli.h"
#include "device/unit_files.h"
#include "graph/flow_layout.h"
#include "model/consistency.h"
#include "model/flow_dot.h"

namespace zr::cli {
namespace {

// A JSON string: UTF-8 passes, quotes, backslashes and control characters are escaped.
std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int CmdLint(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {"--json"});
  if (!args || args->positional.size() != 1) return Usage();
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  const std::vector<Finding> findings = CheckBase(*open.base, DiskMessageFolder(open.messageFolder));
  const bool json = args->Has("--json");
  if (json) std::printf("[");
  for (size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    const std::string field = f.field ? f.field->key : std::string();
    if (json) {
      std::printf("%s\n  {\"level\": \"%s\", \"table\": %s, \"field\": %s, \"message\": %s}", i ? "," : "",
                  LevelName(f.level), Json(f.table->name).c_str(), Json(field).c_str(), Json(f.message).c_str());
    } else {
      std::printf("%s %s%s%s: %s\n", LevelName(f.level), f.table->name.c_str(), field.empty() ? "" : " ", field.c_str(),
                  f.message.c_str());
    }
  }
  if (json) std::printf("%s]\n", findings.empty() ? "" : "\n");
  return CountErrors(findings) > 0 ? kRefused : kOk;
}

int CmdFlow(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--port", "--svg", "--pdf"}, {"--dot"});
  if (!args || args->positional.size() != 1) return Usage();
  const int outputs = (args->Has("--dot") ? 1 : 0) + (args->Has("--svg") ? 1 : 0) + (args->Has("--pdf") ? 1 : 0);
  if (outputs != 1) return Usage("нужен один из --dot, --svg FILE, --pdf FILE");
  int port = 0;
  if (args->Has("--port")) {
    const std::string text = args->Get("--port");
    port = text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : -1;
  }
  OpenBase open;
  int exitCode = kOk;
  if (!LoadFile(args->positional[0], open, exitCode)) return exitCode;
  if (port < 0 || port > CurrentDeviceType().portCount) {
    return Usage("--port: номер порта от 1 до " + std::to_string(CurrentDeviceType().portCount));
  }
  const DiskMessageFolder folder(open.messageFolder);
  const std::string dot =
      FlowDot(*open.base, TraceCallFlow(*open.base, port), CheckBase(*open.base, folder), folder);
  if (args->Has("--dot")) {
    std::fputs(dot.c_str(), stdout);
    return kOk;
  }
  const bool svg = args->Has("--svg");
  const std::string error = RenderDot(dot, svg ? "svg" : "pdf", args->Get(svg ? "--svg" : "--pdf"));
  if (error.empty()) return kOk;
  std::fprintf(stderr, "zrtool: %s\n", error.c_str());
  return kUsage;
}

}  // namespace zr::cli
