// Answers the program's modal dialogs as they open, in order, from a script of steps.
// A dialog that opens with no step left is rejected and noted, so a test never hangs
// on a box it did not expect.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zr::test {

class ModalScript : public QObject {
 public:
  using Step = std::function<void(QDialog*)>;
  ModalScript() { qApp->installEventFilter(this); }
  ~ModalScript() override { qApp->removeEventFilter(this); }

  ModalScript& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  bool done() const { return steps_.empty(); }

  // Captions and texts of every modal window that opened, in order.
  std::vector<std::string> seen;
  std::vector<std::string> unexpected;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isModal()) return false;
    seen.push_back(dialog->windowTitle().toStdString());
    if (steps_.empty()) {
      unexpected.push_back(dialog->windowTitle().toStdString());
      QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
      return false;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    QTimer::singleShot(0, dialog, [dialog, step] { step(dialog); });
    return false;
  }

 private:
  std::deque<Step> steps_;
};

// Clicks the dialog's button with this caption.
void Click(QDialog* dialog, const QString& caption);

}  // namespace zr::test
