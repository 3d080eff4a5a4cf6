// The help commands, as the first of the window's controllers: the user guide (the README,
// rendered), the command keys and "О программе...", with their actions and their menu.
#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>

class QAction;
class QDialog;
class QMainWindow;

namespace zr::ui {

class HelpController : public QObject {
 public:
  struct Hooks {
    std::function<void(const std::string&)> error;  // shown as the window's errors are
    std::function<void()> about;                    // the about box
  };
  HelpController(QMainWindow* window, Hooks hooks);

  // The guide beside an installed program, else in the sources; empty when neither is.
  static std::filesystem::path GuidePath();
  // "Спр&авка", after the window's other menus (the keys list reads them).
  void AddMenu();

  QAction* guide;
  QAction* keys;
  QAction* about;
  QDialog* guideWindow = nullptr;  // made when first asked for
  QDialog* keysWindow = nullptr;

 private:
  void OpenGuide();
  void ShowKeys();

  QMainWindow* window_;
  Hooks hooks_;
};

}  // namespace zr::ui
