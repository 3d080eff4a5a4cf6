// What the link asks of the user: the front end answers (a dialog, a command-line
// option, a test script).
#pragma once

#include <optional>
#include <string>

namespace zr {

enum class Choice { Stop, Repeat, Skip };

// The answers of the question for many ("Да", "Нет", "Да - для всех", "Нет - для всех",
// "Отмена"); closing the box is Cancel.
enum class Answer { Yes, No, YesToAll, NoToAll, Cancel };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // The error box with "Остановить", "Повторить" and "Пропустить" ("Пропустить" disabled
  // when `skipEnabled` is false). Closing the box counts as Skip.
  virtual Choice ErrorBox(const std::string& text, bool skipEnabled) = 0;
  // A plain message with an OK button.
  virtual void Message(const std::string& text) = 0;
  // "Неверный пароль" / "Введите пароль:" with the current password; nullopt on cancel.
  virtual std::optional<std::string> AskPassword(const std::string& current) = 0;
  // The warning "Предупреждение" with the five answers, the focus on "Нет".
  virtual Answer AskForMany(const std::string& text) = 0;
};

}  // namespace zr
