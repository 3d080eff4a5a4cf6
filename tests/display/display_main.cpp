// The window's tests on a real X display (tests/display/on_xvfb.sh starts one): what a
// user sees and types, which the offscreen platform cannot show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <cstdio>

#include "modal_script.h"
#include "private_data_home.h"
#include "ui/qt_translations.h"

namespace zr::test {

void Click(QDialog* dialog, const QString& caption) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->text() == caption && button->isVisible()) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << caption.toStdString() << " in " << dialog->windowTitle().toStdString();
  dialog->reject();
}

}  // namespace zr::test

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qgetenv("DISPLAY").isEmpty()) {
    std::fprintf(stderr, "these tests run on an X display: tests/display/on_xvfb.sh %s\n", argv[0]);
    return 1;
  }
  zr::test::PrivateDataHome data;
  QApplication app(argc, argv);
  if (!zr::ui::LoadQtTranslations()) {
    std::fprintf(stderr, "Qt's Russian translations are missing (qt6-translations-l10n)\n");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
