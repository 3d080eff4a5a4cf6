// Every test program, and every program a test starts, speaks Russian unless the test
// says otherwise: most expectations are the program's Russian texts.
#include <cstdlib>

namespace {

struct RussianMessages {
  RussianMessages() {
#ifdef _WIN32
    _putenv_s("LC_ALL", "");
    _putenv_s("LC_MESSAGES", "ru_RU.UTF-8");
#else
    ::unsetenv("LC_ALL");
    ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
#endif
  }
} russianMessages;

}  // namespace
