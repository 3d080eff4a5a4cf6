// The question and error boxes with fixed button sets. Each returns the number of the
// button pressed; closing a box with its close box gives 2.
#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;

namespace zr::ui {

// Results of the boxes, as the rest of the program numbers them.
enum ModalResult : int { mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrNoToAll = 9, mrYesToAll = 10,
                         mrShow = 12 };

class ButtonBox : public QDialog {
 public:
  int Ask(const QString& text);
  // With another button to start on and another answer for Escape than the box's own.
  int Ask(const QString& text, int focus, int escape);
  QPushButton* button(int result) const;

  QLabel* picture;
  QLabel* text;

 protected:
  struct Button {
    const char* caption;
    int result;
  };
  // `focus`: the button with the focus on opening; `escape`: what Escape gives.
  ButtonBox(QWidget* parent, const char* caption, const std::vector<Button>& buttons, int focus, int escape,
            bool warning);
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::pair<QPushButton*, int>> buttons_;
  int focus_;
  int escape_;
  int escapeNow_ = 0;  // the open question's answer to Escape
};

// "Предупреждение": "Да" (6), "Нет" (7, also Escape), "Отмена" (2).
class Tfrm_msg_warn_query : public ButtonBox {
 public:
  explicit Tfrm_msg_warn_query(QWidget* parent = nullptr);
};

// "Предупреждение": "Да", "Нет", "Да - для всех" (10), "Нет - для всех" (9), "Отмена".
class Tfrm_msg_warn_query_all : public ButtonBox {
 public:
  explicit Tfrm_msg_warn_query_all(QWidget* parent = nullptr);
};

// "Ошибка": "Остановить" (3), "Повторить" (4), "Пропустить" (5); the focus on
// "Остановить". "Пропустить" can be shown disabled.
class Tfrm_msg_err_ari : public ButtonBox {
 public:
  explicit Tfrm_msg_err_ari(QWidget* parent = nullptr);
  int Ask(const QString& text, bool skipEnabled);
};

// "Проверка базы", before a write of a base with errors: "Да" (6), "Показать" (12),
// "Нет" (7, also Escape, with the focus).
class Tfrm_check_query : public ButtonBox {
 public:
  explicit Tfrm_check_query(QWidget* parent = nullptr);
};

}  // namespace zr::ui
