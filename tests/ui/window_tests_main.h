// The start the window's test programs share: the user's data in a folder of their own,
// the application, Qt's own texts in Russian as the program has them, then the tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

#include "private_data_home.h"
#include "ui/qt_translations.h"

namespace zr::test {

inline int RunWindowTests(int argc, char** argv) {
  PrivateDataHome data;
  QApplication app(argc, argv);
  if (!ui::LoadQtTranslations()) {
    std::fprintf(stderr, "Qt's Russian translations are missing (qt6-translations-l10n)\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace zr::test
