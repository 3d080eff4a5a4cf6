#include "progress_out.h"

#include <unistd.h>

#include <string>

namespace zr::cli {
namespace {

struct Filter {
  bool terminal = false;
  bool open = false;    // a line was begun and not ended
  std::string pending;  // not a terminal: the line's latest state
};

Filter& State() {
  static Filter filter{static_cast<bool>(::isatty(STDOUT_FILENO)), false, {}};
  return filter;
}

ssize_t Write(void*, const char* data, size_t size) {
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
  return static_cast<ssize_t>(size);
}

}  // namespace

std::FILE* ProgressOut() {
  static std::FILE* stream = [] {
    cookie_io_functions_t functions{};
    functions.write = Write;
    std::FILE* file = ::fopencookie(nullptr, "w", functions);
    if (!file) return stdout;
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
  }();
  return stream;
}

void EndProgressLine() {
  if (State().open) std::fputs("\n", ProgressOut());
}

}  // namespace zr::cli
