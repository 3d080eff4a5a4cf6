#include "accessible_names.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace zr::ui {
namespace {

class NamedComboBox : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
    addControllingSignal(QLatin1String("currentIndexChanged(int)"));
  }

  QString text(QAccessible::Text t) const override {
    auto* box = static_cast<QComboBox*>(widget());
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
