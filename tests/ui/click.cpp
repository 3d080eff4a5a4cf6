// The click on a dialog's button by its caption, as the tests' scripts answer dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "modal_script.h"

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
