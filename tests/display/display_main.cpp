// The window's tests on a real X display (tests/display/on_xvfb.sh starts one): what a
// user sees and types, which the offscreen platform cannot show.
#include "window_tests_main.h"

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qgetenv("DISPLAY").isEmpty()) {
    std::fprintf(stderr, "these tests run on an X display: tests/display/on_xvfb.sh %s\n", argv[0]);
    return 1;
  }
  return zr::test::RunWindowTests(argc, argv);
}
