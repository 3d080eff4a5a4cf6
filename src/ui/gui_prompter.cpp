#include "gui_prompter.h"

#include <QApplication>
#include <QMessageBox>

#include "choice_dialogs.h"
#include "gui_thread.h"
#include "message_boxes.h"
#include "i18n/tr.h"

namespace zr::ui {

Choice GuiPrompter::ErrorBox(const std::string& text, bool skipEnabled) {
  int result = mrCancel;
  OnGuiAndWait([&] { result = errorBox_.Ask(QString::fromStdString(text), skipEnabled); });
  switch (result) {
    case mrAbort: return Choice::Stop;
    case mrRetry: return Choice::Repeat;
    default: return Choice::Skip;  // "Пропустить", or the box closed
  }
}

void GuiPrompter::Message(const std::string& text) {
  // What the link tells without a choice is why an operation ended: a port not found or
  // not opened, a transfer stopped, an unexpected failure.
  OnGuiAndWait([&] { QMessageBox::warning(QApplication::activeWindow(), Tr("Ошибка"), QString::fromStdString(text)); });
}

std::optional<std::string> GuiPrompter::AskPassword(const std::string& current) {
  std::optional<std::string> password;
  // The password is typed blind: it opens the unit to whoever looks at the screen.
  OnGuiAndWait([&] {
    password = editBox_.Ask(Tr("Неверный пароль"), Tr("Введите пароль:"), QString::fromStdString(current), true);
  });
  return password;
}

Answer GuiPrompter::AskForMany(const std::string& text) {
  int result = mrCancel;
  OnGuiAndWait([&] { result = queryAll_.Ask(QString::fromStdString(text)); });
  switch (result) {
    case mrYes: return Answer::Yes;
    case mrNo: return Answer::No;
    case mrYesToAll: return Answer::YesToAll;
    case mrNoToAll: return Answer::NoToAll;
    default: return Answer::Cancel;
  }
}

}  // namespace zr::ui
