// The controls of a window that a screen reader cannot name: a name that is empty, or
// that is only the control's own value, names nothing.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

namespace zr::test {

inline QString ValueOf(QWidget* w) {
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->text();
  return {};
}

inline bool IsControl(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// The controls shown in `editor` (a window or one of its pages) that a screen reader cannot name.
inline std::vector<std::string> Unnamed(QWidget* editor, const std::string& table) {
  std::vector<std::string> found;
  for (QWidget* w : editor->findChildren<QWidget*>()) {
    if (!IsControl(w) || !w->isVisibleTo(editor)) continue;
    // A combo box's own line edit and a spin box's are the box.
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
    // Scroll bars' and headers' own buttons belong to the view.
    if (qobject_cast<QAbstractItemView*>(w->parentWidget()) || w->objectName().startsWith("qt_")) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
    const QString value = ValueOf(w);
    if (name.isEmpty() || (!value.isEmpty() && name == value.trimmed())) {
      found.push_back(table + ": " + w->metaObject()->className() + " \"" + name.toStdString() + "\" (" +
                      w->objectName().toStdString() + ")");
    }
  }
  return found;
}

}  // namespace zr::test
