// The row of "OK" and a cancel button ("Отменить", "Отмена") under a dialog, wired to
// accept and reject it.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>

namespace zr::ui {

inline QDialogButtonBox* OkCancel(QDialog* dialog, const QString& cancel) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace zr::ui
