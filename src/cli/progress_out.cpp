#include "progress_out.h"

#include <string>

#include "platform/platform.h"

namespace zr::cli {
namespace {

struct Filter {
  bool terminal = false;
  bool open = false;    // a line was begun and not ended
  std::string pending;  // not a terminal: the line's latest state
};

Filter& State() {
  static Filter filter{IsTerminal(stdout), false, {}};
  return filter;
}

long Write(const char* data, size_t size) {
  Filter& f = State();
  if (f.terminal) {
    std::fwrite(data, 1, size, stdout);
    if (size > 0) f.open = data[size - 1] != '\n';
  } else {
    for (size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\n') {
        f.pending += '\n';
        std::fwrite(f.pending.data(), 1, f.pending.size(), stdout);
        f.pending.clear();
      } else if (c == '\r') {
        // "\r\n" ends the line; a lone "\r" starts the line's next state.
        if (i + 1 < size && data[i + 1] == '\n') continue;
        f.pending.clear();
      } else {
        f.pending += c;
      }
    }
    f.open = !f.pending.empty();
  }
  std::fflush(stdout);
  return static_cast<long>(size);
}

}  // namespace

std::FILE* ProgressOut() {
  static std::FILE* stream = FilteredStream(Write);
  return stream ? stream : stdout;
}

void EndProgressLine() {
  if (State().open) std::fputs("\n", ProgressOut());
}

}  // namespace zr::cli
