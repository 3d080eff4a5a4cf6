/*
 * A QDateTimeEdit gets an event filter that arms itself when the picker takes the focus and, at
 * the first digit key after that, selects the picker's first section before the picker sees the
 * key.
 */
#include "section_typing.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>

namespace zr::ui {
namespace {

class FirstSection : public QObject {
 public:
  explicit FirstSection(QDateTimeEdit* picker) : QObject(picker), picker_(picker) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        fresh_ = true;
        break;
      case QEvent::FocusOut:
        fresh_ = false;
        break;
      case QEvent::KeyPress: {
        if (!fresh_) break;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() == 1 && text[0].isDigit()) {
          fresh_ = false;
          const QDateTimeEdit::Section first = picker_->sectionAt(0);
          picker_->setCurrentSection(first);
          picker_->setSelectedSection(first);
        } else if (!(key->modifiers() & Qt::ControlModifier) && key->key() != Qt::Key_Shift) {
          fresh_ = false;  // the user moves or edits within the picker
        }
        break;
      }
      default:
        break;
    }
    // No event is swallowed: the digit that moved the selection goes on to the picker and is typed
    // into the section just selected.
    return false;
  }

 private:
  QDateTimeEdit* picker_;
  bool fresh_ = false;
};

}  // namespace

void TypeFromFirstSection(QDateTimeEdit* picker) {
  constexpr const char* kInstalled = "zrFirstSectionTyping";
  // The property marks a picker already served, so a second call adds no second filter. The filter
  // is the picker's child and is deleted with it.
  if (picker->property(kInstalled).toBool()) return;
  picker->setProperty(kInstalled, true);
  picker->installEventFilter(new FirstSection(picker));
}

}  // namespace zr::ui
