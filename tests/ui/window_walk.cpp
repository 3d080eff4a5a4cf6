// A random walk through the main window: from a seed, steps chosen among every enabled
// command, tree clicks and marks, the tree's menu, buttons, tabs, typing valid and invalid
// text, the other windows' buttons and rows (the fleet's among them, over an inventory of
// a live simulated unit and one that is not there), undo and redo; every dialog and
// message box is answered at random and runs are stopped at random moments. After each
// step the window must still tell the truth about its base.
//
//   zr_window_walk [--seed N] [--steps N | --minutes M] [--verbose]
//
// Each seed's choices of steps replay exactly (a run's timing on the link thread may
// differ); a failure prints the seed and the step, and exits 1.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "fleet/inventory.h"
#include "model/compare.h"
#include "model/device_type.h"
#include "model/table.h"
#include "private_data_home.h"
#include "sim_process.h"
#include "storage/base_file.h"
#include "temp_dir.h"
#include "ui/file_controller.h"
#include "ui/main_window.h"
#include "ui/qt_translations.h"
#include "wav_bytes.h"

namespace zr::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Drives the main window at random and checks it after each step. `main` builds a `Walk` from the
// seed; its loop picks an action, performs it, lets queued events run and then calls `Invariants`,
// and the first text that comes back non-empty ends the run. A modal box blocks the step that
// opened it, so a timer answers it from inside the box's own event loop, and a second thread
// watches for a step that does not return. Steps, file names and modal answers draw from separate
// generators, so the number of answers a box needed does not shift the later steps.
template <typename T>
T* Pick(std::mt19937& rng, const QList<T*>& list) {
  // An empty list would ask the distribution for the range 0 to -1, which it does not allow.
  // Callers take null as "nothing to act on".
  if (list.isEmpty()) return nullptr;
  return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(rng)];
}

// Gives 0 to n - 1, both included, so `n` must be at least 1.
int Roll(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// Text a user might type, valid for some fields and not for others.
QString RandomText(std::mt19937& rng) {
  static const char* const kPieces[] = {"0", "1", "7", "9", "12", "100", "*", "#", "-", ",", "'", "Ж", "a",
                                        " ", "100,101", "99999999999", "*95999", "*6", "00:00", "абв", "\t"};
  QString text;
  // One to four pieces, which may repeat. The literals hold Cyrillic, hence `fromUtf8`.
  for (int n = 1 + Roll(rng, 4); n > 0; --n) text += QString::fromUtf8(kPieces[Roll(rng, std::size(kPieces))]);
  return text;
}

// Types `text` as key presses that carry it, the way a keyboard of any layout does: each
// goes to whatever has the focus then (a tab moves it on).
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The digit keys are consecutive, so '7' becomes Key_0 + 7. Other characters have no key of
    // their own here and are carried by the event's text.
    const Qt::Key key = c == '\t' ? Qt::Key_Tab : c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown;
    // Asked again for each character, since a tab earlier in the text may have moved the focus.
    QWidget* focus = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Click, focus ? focus : widget, key, QString(c), Qt::NoModifier);
  }
}

// The descendants of `root` a user could reach now. `isVisible` needs the ancestors shown too, so
// widgets on a hidden tab page are left out.
template <typename T>
QList<T*> Usable(QWidget* root) {
  QList<T*> usable;
  for (T* w : root->findChildren<T*>()) {
    if (w->isVisible() && w->isEnabled()) usable.push_back(w);
  }
  return usable;
}

// The file dialogs, answered at random with paths in a scratch folder.
class RandomDialogs : public ui::MainDialogs {
 public:
  RandomDialogs(std::mt19937& rng, fs::path scratch, const std::string& unitPort)
      : rng_(rng), scratch_(std::move(scratch)) {
    std::ofstream(scratch_ / "garbage.zrc") << "[DEVICEINFO]\nConfigID=29\n[SYSPARAM]\nPassword[1]=x\x01\n";
    std::ofstream(scratch_ / "zr44e-walk.bin") << std::string(300, '\x5a');
    std::ofstream(scratch_ / "tone.wav", std::ios::binary) << Wav16(8000, 1, std::vector<int16_t>(4000, 900));
    std::ofstream(scratch_ / "noise.wav") << "not a sound";
    // Lists from a spreadsheet: one that takes, one with a refused row, one that is no CSV.
    std::ofstream(scratch_ / "mailboxes.csv") << "номер;владелец\r\n4;204\r\n";
    std::ofstream(scratch_ / "refused.csv") << "number,owner\n4,abc\n";
    std::ofstream(scratch_ / "broken.csv") << "menu,key,action\n\"1,2\n";
    // The fleet: a unit that answers, one whose server refuses, and one that is another.
    const fs::path folder = scratch_ / "fleet";
    fs::create_directories(folder);
    OpenBase intended;
    intended.base = BuildBase("north.zrc", DefaultDeviceType());
    SaveBase(intended, folder / "north.zrc");
    Inventory inventory = Inventory::Load(folder / "fleet.ini");
    inventory.Put({"north", unitPort, "4400777", "north.zrc", {"shop"}, {}});
    inventory.Put({"gone", "tcp://127.0.0.1:1", "4400778", "north.zrc", {}, {}});
    inventory.Put({"impostor", unitPort, "9999", "north.zrc", {"shop"}, {}});
    inventory.Save();
  }
  std::optional<std::string> SaveFileName(const std::string&) override {
    switch (Roll(rng_, 6)) {
      case 0: return std::nullopt;
      case 1: return (scratch_ / "no-such-folder" / "x.zrc").string();
      case 2: return Saved();
      default: return (scratch_ / ("b" + std::to_string(++made_) + ".zrc")).string();
    }
  }
  std::optional<std::string> OpenFileName() override {
    switch (Roll(rng_, 5)) {
      case 0: return std::nullopt;
      case 1: return (scratch_ / "garbage.zrc").string();
      case 2: return (scratch_ / "missing.zrc").string();
      default: return Saved();
    }
  }
  std::optional<std::string> InventoryFileName() override {
    switch (Roll(rng_, 3)) {
      case 0: return std::nullopt;
      case 1: return (scratch_ / "fleet" / "missing.ini").string();
      default: return (scratch_ / "fleet" / "fleet.ini").string();
    }
  }
  std::optional<std::string> ListFileName(bool save, const std::string&) override {
    if (save) return Roll(rng_, 3) ? std::optional<std::string>((scratch_ / "out.csv").string()) : std::nullopt;
    switch (Roll(rng_, 4)) {
      case 0: return std::nullopt;
      case 1: return (scratch_ / "refused.csv").string();
      case 2: return (scratch_ / "broken.csv").string();
      default: return (scratch_ / "mailboxes.csv").string();
    }
  }
  std::optional<std::string> FirmwareFileName(const std::string&) override {
    if (Roll(rng_, 2)) return std::nullopt;
    return (scratch_ / "zr44e-walk.bin").string();
  }
  std::optional<std::string> SoundFileName(const std::string&) override {
    switch (Roll(rng_, 3)) {
      case 0: return std::nullopt;
      case 1: return (scratch_ / "noise.wav").string();
      default: return (scratch_ / "tone.wav").string();
    }
  }
  std::optional<std::string> FlowFileName() override {
    static const char* const kNames[] = {"flow.svg", "flow.png", "flow.txt"};
    if (Roll(rng_, 3) == 0) return std::nullopt;
    return (scratch_ / kNames[Roll(rng_, 3)]).string();
  }
  std::optional<std::string> ReportFileName(const std::string&) override {
    if (Roll(rng_, 3) == 0) return std::nullopt;
    return (scratch_ / (Roll(rng_, 2) ? "r.html" : "r.pdf")).string();
  }
  void ShowError(const std::string&) override { ++errors; }

  int errors = 0;

 private:
  // A base saved earlier in the walk, or a new name when there is none.
  std::string Saved() {
    std::vector<fs::path> bases;
    for (const auto& entry : fs::directory_iterator(scratch_)) {
      // The garbage file is offered separately by `OpenFileName`. The iterator does not descend,
      // so the copy `SaveAndReload` keeps in a subfolder is not picked up either.
      if (entry.path().extension() == ".zrc" && entry.path().filename() != "garbage.zrc") bases.push_back(entry.path());
    }
    // Directory order is unspecified; without sorting, the same random number could mean another
    // file on a replay.
    std::sort(bases.begin(), bases.end());
    if (bases.empty()) return (scratch_ / "first.zrc").string();
    return bases[Roll(rng_, static_cast<int>(bases.size()))].string();
  }

  // Owned by the caller and shared by reference: `Walk` seeds it after this object is built, and
  // that seed still applies.
  std::mt19937& rng_;
  fs::path scratch_;
  int made_ = 0;
};

// The values of a base's tables as a file holds them.
std::string Values(ZR_BASE& base) {
  // Comparing the serialized form lets two separate base objects be compared by value; whatever is
  // not written to the file plays no part.
  IniFile ini;
  base.SaveToIni(ini);
  return ini.Serialize();
}

// Where every thread waits, from outside, where the machine has a debugger.
void PrintStacks() {
  const std::string stacks = "command -v gdb >/dev/null && gdb -p " + std::to_string(::getpid()) +
                             " -batch -ex 'thread apply all bt 15' 2>/dev/null | grep -E '^(Thread|#)' >&2";
  if (std::system(stacks.c_str()) != 0) std::fprintf(stderr, "(no stacks: gdb could not attach)\n");
}

// The first line where two files' texts differ, as "[SECTION] was -> now".
std::string FirstDifference(const std::string& was, const std::string& now) {
  std::istringstream a(was), b(now);
  std::string section, left, right;
  while (true) {
    const bool more = static_cast<bool>(std::getline(a, left)), also = static_cast<bool>(std::getline(b, right));
    if (!more && !also) return "(the same lines)";
    if (left != right) return section + " " + (more ? left : "(end)") + " -> " + (also ? right : "(end)");
    if (!left.empty() && left.front() == '[') section = left;
  }
}

// Gathers addresses, so a pointer found in the window can be checked for membership without being
// dereferenced.
void CollectTables(ZR_TABLE& table, std::set<const ZR_TABLE*>& tables) {
  tables.insert(&table);
  for (const auto& field : table.fields) {
    // Fields that are tables but not sub-tables are not followed.
    if (ZR_TABLE* sub = AsTable(*field); sub && sub->IsSubTable()) CollectTables(*sub, tables);
  }
}

class Walk : public QObject {
 public:
  Walk(uint32_t seed, bool verbose)
      : seed_(seed), verbose_(verbose), rng_(seed), dialogs_(fileRng_, scratch_.path(), unit_.pty()) {
    fileRng_.seed(seed * 7919u + 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.path().string()));
    QSettings("MERO", "ZRconfig").clear();
    QSettings("MERO", "ZRconfig").setValue("ConfigID", seed % 2 ? 29 : 28);
    ui::StartOptions options;
    options.simulator = true;
    // Some seeds walk with a line that damages bytes or answers late.
    if (seed % 3 == 1) options.simulatorFaults.bitErrorRate = 0.0005;
    if (seed % 3 == 2) options.simulatorFaults.replyDelayMs = 30;
    options.simulatorFaults.seed = seed;
    window_ = std::make_unique<ui::MainWindow>(dialogs_, options);
    window_->show();
    modalTimer_.setInterval(5);
    // The answer is given from an event of its own, not inside the timer's slot: Qt holds a
    // timer back while its slot runs, so a box that an answer opened was never answered and
    // the walk hung on itself (the diagnostics' "Очистить", seed 4000 under the sanitizers).
    connect(&modalTimer_, &QTimer::timeout, this, [this] {
      if (answerQueued_) return;
      answerQueued_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            answerQueued_ = false;
            AnswerModal();
          },
          Qt::QueuedConnection);
    });
    modalTimer_.start();
  }

  // Runs steps until `steps` are done or `until` has passed; the failure, or empty. A step
  // that does not end within kLongestStep is a finding too (the window hangs).
  std::string Run(long steps, Clock::time_point until) {
    // A separate thread, because a hung step holds the GUI thread and no timer there would fire.
    std::thread watchdog([this] { Watch(); });
    const std::string failure = Steps(steps, until);
    {
      // The lock has to be released before the join: `Watch` needs it to see the flag. The thread
      // looks about once a second, so joining can take that long.
      std::lock_guard lock(watchMutex_);
      finished_ = true;
    }
    watchdog.join();
    return failure;
  }

  long steps() const { return step_ - 1; }
  // The step that took longest, with its time: a run over the slow line is the usual one.
  std::string Longest() const {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longest_).count()) + " ms, step " +
           longestStep_;
  }

 private:
  static constexpr auto kLongestStep = std::chrono::minutes(3);

  void Watch() {
    std::unique_lock lock(watchMutex_);
    while (!finished_) {
      const long step = watchedStep_;
      const Clock::time_point started = stepStarted_;
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::seconds(1));
      lock.lock();
      if (!finished_ && watchedStep_ == step && Clock::now() - started > kLongestStep) {
        // Whether the window's events still ran, and what was in front: a modal loop that
        // runs but never ends, or a thread that waits for ever.
        const long quiet = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - lastAnswer_).count();
        std::string text = "seed " + std::to_string(seed_) + " step " + std::to_string(step) +
                           ": the window did not come back from the step within 3 minutes\nin front: " +
                           (inFront_.empty() ? std::string("no modal window") : "'" + inFront_ + "'") +
                           "; the window's events last ran " + std::to_string(quiet) + " s ago\nthe last steps:";
        for (const std::string& s : recent_) text += "\n  " + s;
        std::fprintf(stderr, "window walk FAILED: %s\nreplay: zr_window_walk --seed %u --steps %ld --verbose\n",
                     text.c_str(), seed_, step);
        PrintStacks();
        std::_Exit(1);
      }
    }
  }

  std::string Steps(long steps, Clock::time_point until) {
    for (step_ = 1; step_ <= steps && Clock::now() < until; ++step_) {
      modalCount_ = 0;
      // Each step draws from its own numbers: how far a run on the link thread got, or how
      // many boxes a step met, on this machine's speed, never changes what later steps do.
      std::seed_seq stepSeed{seed_, static_cast<uint32_t>(step_)};
      rng_.seed(stepSeed);
      std::seed_seq fileSeed{seed_ * 7919u + 1, static_cast<uint32_t>(step_)};
      fileRng_.seed(fileSeed);
      {
        std::lock_guard lock(watchMutex_);
        watchedStep_ = step_;
        stepStarted_ = Clock::now();
      }
      const std::string what = Step();
      if (const auto took = Clock::now() - stepStarted_; took > longest_) {
        longest_ = took;
        longestStep_ = std::to_string(step_) + " (" + what + ")";
      }
      if (verbose_) std::fprintf(stderr, "seed %u step %ld: %s\n", seed_, step_, what.c_str());
      {
        std::lock_guard lock(watchMutex_);
        recent_.push_back(what);
        if (recent_.size() > 25) recent_.pop_front();
      }
      QApplication::processEvents();
      // The step's changes are one undo step once the events of the moment are done: a
      // change still gathering is not a state to undo back to.
      window_->undoHistory().CloseStep();
      if (!stuck_.empty()) return Failure(stuck_);
      if (const std::string broken = Invariants(); !broken.empty()) return Failure(broken);
    }
    return {};
  }

  std::string Failure(const std::string& broken) const {
    std::string text = "seed " + std::to_string(seed_) + " step " + std::to_string(step_) + ": " + broken +
                       "\nthe last steps:";
    for (const std::string& s : recent_) text += "\n  " + s;
    return text;
  }

  std::string Step() {
    // The user works in the window in front; focus moves (and hands values to fields)
    // only in an active one.
    Activate(window_.get());
    // The case counts are the weights: 5 in 20 a command, 3 in 20 each a tree click or typing. The
    // default is reached by 19 alone and is split between two actions, 1 in 40 each.
    switch (Roll(rng_, 20)) {
      case 0: case 1: case 2: case 3: case 4: return Command();
      case 5: case 6: case 7: return TreeClick();
      case 8: return TreeMark();
      case 9: return TreeMenu();
      case 10: case 11: return EditorButton();
      case 12: case 13: case 14: return Type();
      case 15: return Tab();
      case 16: return OtherWindow();
      case 17: return Trigger(window_->mn_Undo, "undo");
      case 18: return Trigger(window_->mn_Redo, "redo");
      default: return Roll(rng_, 2) ? UndoAll() : SaveAndReload();
    }
  }

  static void Activate(QWidget* window) {
    if (window->isActiveWindow()) return;
    window->activateWindow();
    // Activation is delivered as events, so they are processed before anyone sets the focus.
    QApplication::processEvents();
  }

  std::string Trigger(QAction* action, const std::string& what) {
    if (!action->isEnabled()) return what + " (disabled)";
    action->trigger();
    return what;
  }

  std::string Command() {
    QList<QAction*> actions;
    for (QAction* a : window_->findChildren<QAction*>()) {
      if (a->isEnabled() && !a->isSeparator() && !a->text().isEmpty() && !a->menu() && a != window_->file->exit) {
        actions.push_back(a);
      }
    }
    QAction* action = Pick(rng_, actions);
    if (!action) return "no command";
    const std::string what = "command " + action->text().toStdString();
    action->trigger();
    return what;
  }

  QList<QTreeWidgetItem*> TreeItems() const {
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(window_->zr_treeview); *it; ++it) items.push_back(*it);
    return items;
  }

  std::string TreeClick() {
    QTreeWidgetItem* item = Pick(rng_, TreeItems());
    // The item is drawn before the tree's state is tested, so a disabled tree uses up its random
    // number too.
    if (!item || !window_->zr_treeview->isEnabled()) return "tree click (nothing)";
    window_->zr_treeview->setCurrentItem(item);
    return "tree click " + item->text(0).toStdString();
  }

  std::string TreeMark() {
    QTreeWidgetItem* item = Pick(rng_, TreeItems());
    if (!item || !window_->zr_treeview->isEnabled()) return "tree mark (nothing)";
    window_->zr_treeview->ToggleNodeMark(item);
    return "tree mark " + item->text(0).toStdString();
  }

  std::string TreeMenu() {
    QTreeWidgetItem* item = Pick(rng_, TreeItems());
    ZR_TABLE* table = item ? ui::BaseTree::TableOf(item) : nullptr;
    if (!table || !window_->zr_treeview->isEnabled()) return "tree menu (nothing)";
    // The menu is not shown: its actions are triggered directly. It is owned here and stays alive
    // until the chosen action has returned.
    std::unique_ptr<QMenu> menu(window_->TreeMenu(*table));
    QList<QAction*> actions;
    for (QAction* a : menu->actions()) {
      if (a->isEnabled() && !a->isSeparator()) actions.push_back(a);
    }
    QAction* action = Pick(rng_, actions);
    if (!action) return "tree menu (no command)";
    const std::string what = "tree menu " + item->text(0).toStdString() + " > " + action->text().toStdString();
    action->trigger();
    return what;
  }

  std::string EditorButton() {
    QAbstractButton* button = Pick(rng_, Usable<QAbstractButton>(window_->pnl_editor));
    if (!button) return "editor button (none)";
    // Taken before the click, which may replace the page the button sits on.
    const std::string what = "editor button " + button->text().toStdString() + " " +
                             button->accessibleName().toStdString();
    button->click();
    return what;
  }

  std::string Type() {
    QList<QWidget*> inputs;
    // A spin box's inner line edit is found here as well, so a spin box can be chosen in two ways.
    for (QLineEdit* w : Usable<QLineEdit>(window_->pnl_editor)) inputs.push_back(w);
    for (QComboBox* w : Usable<QComboBox>(window_->pnl_editor)) inputs.push_back(w);
    for (QAbstractSpinBox* w : Usable<QAbstractSpinBox>(window_->pnl_editor)) inputs.push_back(w);
    QWidget* input = Pick(rng_, inputs);
    if (!input) return "type (no input)";
    input->setFocus();
    std::string what = "type into " + input->accessibleName().toStdString() + ": ";
    if (auto* list = qobject_cast<QComboBox*>(input)) {
      const int moves = 1 + Roll(rng_, 3);
      for (int i = 0; i < moves; ++i) QTest::keyClick(list, Roll(rng_, 2) ? Qt::Key_Down : Qt::Key_Up);
      what += "list moved " + std::to_string(moves);
    } else {
      const QString text = RandomText(rng_);
      // Half the time the old text is selected and gets replaced; otherwise the new text is typed
      // into it.
      if (Roll(rng_, 2)) QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
      TypeText(input, text);
      what += "'" + text.toStdString() + "'";
    }
    // Leaving hands the value to its field; Enter does on some controls.
    switch (Roll(rng_, 3)) {
      case 0: QTest::keyClick(input, Qt::Key_Tab); what += " Tab"; break;
      case 1: QTest::keyClick(input, Qt::Key_Return); what += " Enter"; break;
      // Leaves by moving the focus to the tree, as a click elsewhere would, without a key reaching
      // the input.
      default: window_->zr_treeview->setFocus(); what += " left"; break;
    }
    return what;
  }

  std::string Tab() {
    QTabWidget* tabs = Pick(rng_, Usable<QTabWidget>(window_.get()));
    if (!tabs || tabs->count() == 0) return "tab (none)";
    const int index = Roll(rng_, tabs->count());
    tabs->setCurrentIndex(index);
    return "tab " + tabs->tabText(index).toStdString();
  }

  // A window beside the main one: find, check, flow, compare, history, guide.
  std::string OtherWindow() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != window_.get() && w->isVisible() && !qobject_cast<QMenu*>(w)) windows.push_back(w);
    }
    // Qt lists the windows in no fixed order: by their titles, so that a seed replays.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget* a, const QWidget* b) { return a->windowTitle() < b->windowTitle(); });
    QWidget* window = Pick(rng_, windows);
    if (!window) return "other window (none open)";
    const std::string name = window->windowTitle().toStdString();
    Activate(window);
    switch (Roll(rng_, 4)) {
      case 0: {
        QAbstractButton* button = Pick(rng_, Usable<QAbstractButton>(window));
        if (!button) return name + ": no button";
        button->click();
        return name + ": button " + button->text().toStdString();
      }
      case 1: {
        QLineEdit* edit = Pick(rng_, Usable<QLineEdit>(window));
        if (!edit) return name + ": no edit";
        const QString text = RandomText(rng_);
        edit->setFocus();
        TypeText(edit, text);
        return name + ": typed '" + text.toStdString() + "'";
      }
      case 2: {
        QAbstractItemView* view = Pick(rng_, Usable<QAbstractItemView>(window));
        if (!view || !view->model() || view->model()->rowCount() == 0) return name + ": no rows";
        const QModelIndex index = view->model()->index(Roll(rng_, view->model()->rowCount()), 0);
        view->setCurrentIndex(index);
        view->scrollTo(index);
        const QPoint centre = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        emit view->activated(index);
        emit view->doubleClicked(index);
        return name + ": row " + std::to_string(index.row()) + " activated";
      }
      default:
        window->close();
        return name + ": closed";
    }
  }

  std::string UndoAll() {
    int undone = 0;
    // Ends at the bottom of the undo stack, where `Invariants` compares the base with `clean_`.
    // The cap keeps an undo that stays enabled from looping forever.
    while (window_->mn_Undo->isEnabled() && undone < 1000) {
      window_->mn_Undo->trigger();
      ++undone;
    }
    return "undo all (" + std::to_string(undone) + ")";
  }

  std::string SaveAndReload() {
    ZR_BASE* base = window_->base();
    if (!base) return "save and reload (no base)";
    const fs::path file = scratch_.path() / "roundtrip" / "check.zrc";
    fs::create_directories(file.parent_path());
    OpenBase copy;
    // The save works on a copy, so the base open in the window is not the one handed to
    // `SaveBase`.
    copy.base = CopyOfBase(*base);
    copy.messageFolder.clear();
    SaveBase(copy, file);
    LoadedBase loaded = LoadBase(file);
    // Loading is checked first, since the comparisons below dereference the loaded base. The
    // finding is kept in `roundTrip_` because the return value describes the step; `Invariants`
    // reports it.
    if (!loaded.open.base) {
      roundTrip_ = "the saved base does not load: " + loaded.report;
    } else if (Values(*loaded.open.base) != Values(*base)) {
      roundTrip_ = "a save and reload give other values";
    } else if (loaded.open.base->Type().configId != base->Type().configId) {
      roundTrip_ = "a save and reload give another device type";
    }
    return "save and reload";
  }

  std::string Invariants() {
    if (!roundTrip_.empty()) return roundTrip_;
    if (QApplication::activeModalWidget()) return "a modal window stayed open after the step";
    ZR_BASE* base = window_->base();
    std::set<const ZR_TABLE*> tables;
    if (base) {
      CollectTables(*base, tables);
      tables.insert(base->deviceInfo.get());
      tables.insert(base->clock.get());
    }
    for (QTreeWidgetItem* item : TreeItems()) {
      const ZR_TABLE* table = ui::BaseTree::TableOf(item);
      if (!tables.contains(table)) return "a tree node points outside the open base: " + item->text(0).toStdString();
      if (item->text(0).toStdString() != table->GetDescription()) {
        return "a tree node reads '" + item->text(0).toStdString() + "' for '" + table->GetDescription() + "'";
      }
      const QVariant shown = item->data(0, ui::kShownMarkRole);
      if (shown.isValid() && shown.toInt() != table->mark) {
        return "the mark of " + table->GetDescription() + " is shown as " + std::to_string(shown.toInt()) + ", is " +
               std::to_string(table->mark);
      }
    }
    if (ui::TZR_EDITOR* editor = window_->pnl_editor->shown(); editor && editor->table()) {
      if (!tables.contains(editor->table())) return "the editor shows a table outside the open base";
      const std::vector<std::string> stale = editor->binder.ShownDifferently();
      if (!stale.empty()) return "controls do not show their fields' values: " + stale.front();
    }
    auto* undo = window_->findChild<QUndoStack*>();
    if (base && undo) {
      if (undo->count() == 0 || base != cleanBase_) {
        clean_ = Values(*base);
        cleanBase_ = base;
      } else if (const std::string now = Values(*base); undo->index() == 0 && now != clean_) {
        return "undoing everything does not give the base back: " + FirstDifference(clean_, now);
      }
    }
    return {};
  }

  // Acts on the modal window (or popup menu) in front, at random moments: a button, a
  // choice, typed text, or Escape; one that stays long is closed.
  void AnswerModal() {
    {
      std::lock_guard lock(watchMutex_);
      lastAnswer_ = Clock::now();
      const QWidget* front = QApplication::activeModalWidget();
      inFront_ = front ? front->windowTitle().toStdString() : std::string();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal != current_) {
      current_ = modal;
      acted_ = 0;
      modalRng_.seed(seed_ * 1000003u + static_cast<uint32_t>(step_) * 101u + static_cast<uint32_t>(++modalCount_));
      next_ = Clock::now();
    }
    if (Clock::now() < next_) return;
    next_ = Clock::now() + std::chrono::milliseconds(Roll(modalRng_, 4) == 0 ? Roll(modalRng_, 400) : 0);
    auto* dialog = qobject_cast<QDialog*>(modal);
    ++acted_;
    if (dialog && acted_ > 400) {
      // Whatever the user answers, it stays: a finding. Closed by force only to report it.
      stuck_ = "the window '" + dialog->windowTitle().toStdString() + "' cannot be left whatever is answered";
      dialog->done(0);
      return;
    }
    if (dialog && acted_ > 40 && acted_ % 2 == 0) {
      // Escape, as a user who wants out would press, between other tries.
      dialog->reject();
      return;
    }
    switch (Roll(modalRng_, 10)) {
      case 0:
        if (dialog) dialog->reject();
        return;
      case 1: {
        if (QLineEdit* edit = Pick(modalRng_, Usable<QLineEdit>(modal))) {
          edit->setFocus();
          TypeText(edit, RandomText(modalRng_));
        }
        return;
      }
      case 2: {
        if (QComboBox* list = Pick(modalRng_, Usable<QComboBox>(modal)); list && list->count() > 0) {
          list->setCurrentIndex(Roll(modalRng_, list->count()));
        }
        return;
      }
      case 3: {
        if (QListWidget* list = Pick(modalRng_, Usable<QListWidget>(modal)); list && list->count() > 0) {
          list->setCurrentRow(Roll(modalRng_, list->count()));
        }
        return;
      }
      default:
        if (QAbstractButton* button = Pick(modalRng_, Usable<QAbstractButton>(modal))) button->click();
        return;
    }
  }

  uint32_t seed_;
  bool verbose_;
  std::mt19937 rng_;
  std::mt19937 fileRng_;
  std::mt19937 modalRng_;
  TempDir scratch_;
  TempDir settings_;
  SimProcess unit_{{"--serial", "4400777"}};
  RandomDialogs dialogs_;
  std::unique_ptr<ui::MainWindow> window_;
  QTimer modalTimer_;
  bool answerQueued_ = false;
  QWidget* current_ = nullptr;
  int acted_ = 0;
  int modalCount_ = 0;
  Clock::time_point next_;
  long step_ = 0;
  std::deque<std::string> recent_;  // under watchMutex_
  std::mutex watchMutex_;
  long watchedStep_ = 0;
  Clock::time_point stepStarted_;
  Clock::time_point lastAnswer_ = Clock::now();  // under watchMutex_, as inFront_
  std::string inFront_;
  Clock::duration longest_{};
  std::string longestStep_;
  bool finished_ = false;
  std::string stuck_;
  std::string roundTrip_;
  std::string clean_;
  const ZR_BASE* cleanBase_ = nullptr;
};

}  // namespace
}  // namespace zr::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  uint32_t seed = 1;
  long steps = 200;
  double minutes = 0;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = i + 1 < argc;
    if (arg == "--seed" && valued) {
      seed = static_cast<uint32_t>(std::stoul(argv[++i]));
    } else if (arg == "--steps" && valued) {
      steps = std::stol(argv[++i]);
    } else if (arg == "--minutes" && valued) {
      minutes = std::stod(argv[++i]);
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      std::fprintf(stderr, "usage: zr_window_walk [--seed N] [--steps N | --minutes M] [--verbose]\n");
      return 2;
    }
  }
  zr::test::PrivateDataHome data;
  QApplication app(argc, argv);
  zr::ui::LoadQtTranslations();
  const auto start = std::chrono::steady_clock::now();
  const auto until = minutes > 0 ? start + std::chrono::milliseconds(static_cast<long>(minutes * 60000))
                                 : std::chrono::steady_clock::time_point::max();
  if (minutes > 0) steps = LONG_MAX;
  std::string failure;
  long done = 0;
  std::string longest;
  {
    zr::test::Walk walk(seed, verbose);
    failure = walk.Run(steps, until);
    done = walk.steps();
    longest = walk.Longest();
    // The window closes with the walk: one that does not within two minutes is a finding
    // too (a thread that never ends), said with the stacks rather than cut off unsaid.
    std::thread([seed, done] {
      std::this_thread::sleep_for(std::chrono::minutes(2));
      std::fprintf(stderr, "window walk FAILED: seed %u: the window did not close within two minutes after %ld steps\n",
                   seed, done);
      zr::test::PrintStacks();
      std::_Exit(1);
    }).detach();
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "window walk FAILED: %s\nreplay: zr_window_walk --seed %u --steps %ld --verbose\n",
                 failure.c_str(), seed, done + 1);
    return 1;
  }
  std::printf("window walk: seed %u, %ld steps, no finding\nlongest step: %s\n", seed, done, longest.c_str());
  return 0;
}
