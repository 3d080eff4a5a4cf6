// The GUI tests run on real widgets without a screen.
#include "window_tests_main.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return zr::test::RunWindowTests(argc, argv);
}
