/*
 * Asks the user a question in a modal box with a fixed row of buttons and returns the number of
 * the answer. ButtonBox builds the widgets once and keeps each button with its result; the derived
 * boxes supply the caption, the button list, the starting button and the answer for Escape. Ask
 * puts in the text, sets focus and default button, and runs the box until done() ends it, so one
 * box can be asked again and again.
 */
#include "message_boxes.h"
#include "i18n/tr.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zr::ui {

ButtonBox::ButtonBox(QWidget* parent, const char* caption, const std::vector<Button>& buttons, int focus,
                     int escape, bool warning)
    : QDialog(parent), focus_(focus), escape_(escape) {
  setWindowTitle(QString::fromUtf8(caption));
  setModal(true);
  picture = new QLabel(this);
  const auto icon = warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxCritical;
  picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
  text = new QLabel(this);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setMinimumWidth(280);
  auto* top = new QHBoxLayout();
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addWidget(text, 1);
  auto* row = new QHBoxLayout();
  row->addStretch();
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    // Otherwise the default mark would follow the focus; Ask alone decides which button carries
    // it.
    button->setAutoDefault(false);
    const int result = b.result;
    // The number is captured by value because b refers into the caller's list, which need not
    // outlive the constructor.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    row->addWidget(button);
    buttons_.push_back({button, result});
  }
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(row);
}

QPushButton* ButtonBox::button(int result) const {
  for (const auto& [button, r] : buttons_) {
    if (r == result) return button;
  }
  return nullptr;
}

int ButtonBox::Ask(const QString& message) { return Ask(message, focus_, escape_); }

int ButtonBox::Ask(const QString& message, int focus, int escape) {
  text->setText(message);
  adjustSize();
  escapeNow_ = escape;
  // Goes over every button, so that the mark left by an earlier question with another focus is
  // cleared.
  for (const auto& [b, result] : buttons_) b->setDefault(result == focus);
  if (QPushButton* b = button(focus)) b->setFocus();
  raise();
  activateWindow();
  const int result = exec();
  // The close box rejects; it counts as "Отмена".
  return result == QDialog::Rejected ? mrCancel : result;
}

void ButtonBox::keyPressEvent(QKeyEvent* event) {
  // QDialog would answer Escape with reject(), which Ask turns into mrCancel (2); here it gives
  // the open question's own answer, such as mrNo (7).
  if (event->key() == Qt::Key_Escape) {
    done(escapeNow_);
    return;
  }
  QDialog::keyPressEvent(event);
}

Tfrm_msg_warn_query::Tfrm_msg_warn_query(QWidget* parent)
    : ButtonBox(parent, Tr("Предупреждение"), {{Tr("Да"), mrYes}, {Tr("Нет"), mrNo}, {Tr("Отмена"), mrCancel}}, mrNo, mrNo, true) {}

Tfrm_msg_warn_query_all::Tfrm_msg_warn_query_all(QWidget* parent)
    : ButtonBox(parent, Tr("Предупреждение"),
                {{Tr("Да"), mrYes}, {Tr("Нет"), mrNo}, {Tr("Да - для всех"), mrYesToAll}, {Tr("Нет - для всех"), mrNoToAll},
                 {Tr("Отмена"), mrCancel}},
                mrNo, mrNo, true) {}

// No "Отмена" is offered, yet the close box still makes Ask return 2, so a caller has to expect it
// besides 6, 12 and 7.
Tfrm_check_query::Tfrm_check_query(QWidget* parent)
    : ButtonBox(parent, Tr("Проверка базы"), {{Tr("Да"), mrYes}, {Tr("Показать"), mrShow}, {Tr("Нет"), mrNo}}, mrNo, mrNo, true) {}

Tfrm_msg_err_ari::Tfrm_msg_err_ari(QWidget* parent)
    : ButtonBox(parent, Tr("Ошибка"),
                {{Tr("Остановить"), mrAbort}, {Tr("Повторить"), mrRetry}, {Tr("Пропустить"), mrIgnore}, {Tr("Отмена"), mrCancel}},
                mrAbort, mrCancel, false) {
  // Kept for the set of results, never offered.
  button(mrCancel)->setVisible(false);
  button(mrCancel)->setEnabled(false);
}

int Tfrm_msg_err_ari::Ask(const QString& message, bool skipEnabled) {
  // The button keeps this state between questions, so it is set before each one.
  button(mrIgnore)->setEnabled(skipEnabled);
  return ButtonBox::Ask(message);
}

}  // namespace zr::ui
