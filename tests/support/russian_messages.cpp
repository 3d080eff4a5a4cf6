// Every test program, and every program a test starts, speaks Russian unless the test
// says otherwise: most expectations are the program's Russian texts.
#include <cstdlib>

namespace {

struct RussianMessages {
  RussianMessages() {
    ::unsetenv("LC_ALL");
    ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  }
} russianMessages;

}  // namespace
