#include "accessible_names.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace zr::ui {
namespace {

// What Qt's own interface of a list box gives a screen reader (its entries, as the child
// list of its popup view, and the action that opens it), named by the caption.
class NamedComboBox : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
    addControllingSignal(QLatin1String("currentIndexChanged(int)"));
  }

  QString text(QAccessible::Text t) const override {
    QComboBox* box = comboBox();
    if (t == QAccessible::Value) return box->currentText();
    if (t == QAccessible::Name) {
      if (!box->accessibleName().isEmpty()) return box->accessibleName();
      // A label made its buddy names it, as the label reads.
      for (QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() == box) return label->text().remove('&').trimmed();
      }
      return box->currentText();
    }
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == comboBox()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  QString localizedActionDescription(const QString& action) const override {
    // Qt's own text, in Qt's own translation.
    static const char* const kOpen = "Open the combo box selection popup";
    if (action == showMenuAction() || action == pressAction()) return QComboBox::tr(kOpen);
    return {};
  }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (comboBox()->view()->isVisible()) {
      comboBox()->hidePopup();
    } else {
      comboBox()->showPopup();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox") || !object || !object->isWidgetType()) return nullptr;
  auto* box = static_cast<QComboBox*>(object);
  // An editable box is named by its edit line, as Qt does it.
  if (box->isEditable()) return nullptr;
  return new NamedComboBox(box);
}

}  // namespace

void InstallAccessibleNames() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace zr::ui
