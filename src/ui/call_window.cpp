/*
 * Lets the user place a trial call on the open base and check the calls kept with it. The port,
 * time and keys shown are the whole input: a change to them leads to Walk(), which parses the
 * keys, runs WalkCall() from the start and lists one row per step. walk_ holds that result and is
 * shared by the player, the call-flow button, the jump to a table and the saving of a scenario, so
 * list rows and walk_.steps must keep the same order. Kept scenarios belong to the source, and the
 * lower grid shows them in their stored order. Show() must come first, as it fills the port list.
 */
#include "call_window.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/path_text.h"
#include "binder.h"
#include "section_typing.h"
#include "grids.h"
#include "device/unit_files.h"
#include "model/schema.h"
#include "sound_player.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The keypad's keys and the line's events, with the letter the keys line shows.
struct Key {
  const char* caption;  // Russian, looked up with Tr
  char letter;
  const char* hint;
};
// The order fixes the layout and the keypad vector: entries 0 to 11 form the telephone block and
// the later ones the column beside it. A key inserted among the first twelve shifts the ones after
// it.
constexpr Key kKeys[] = {
    {"1", '1', nullptr}, {"2", '2', nullptr}, {"3", '3', nullptr}, {"4", '4', nullptr},
    {"5", '5', nullptr}, {"6", '6', nullptr}, {"7", '7', nullptr}, {"8", '8', nullptr},
    {"9", '9', nullptr}, {"*", '*', nullptr}, {"0", '0', nullptr}, {"#", '#', nullptr},
    {TrLater("тишина"), 'T', TrLater("Абонент молчит, пока не истечёт время ожидания (T)")},
    {TrLater("факс"), 'F', TrLater("Сигнал факса (F)")},
    {TrLater("занято"), 'B', TrLater("Номер, на который переведён звонок, занят (B)")},
    {TrLater("нет ответа"), 'N', TrLater("Номер, на который переведён звонок, не отвечает (N)")},
    {TrLater("отбой"), 'H', TrLater("Абонент кладёт трубку (H)")},
};

}  // namespace

// Widgets are built first and signals connected last, so setting up a control here can't start a
// walk. The functions base, messageFolder, folderMemory, scenarios and now are called without a
// test and must be set, while light, go, askName and scenariosChanged may be left empty.
CallWindow::CallWindow(QWidget* parent, Source source) : QDialog(parent), source_(std::move(source)) {
  setWindowTitle(Tr("Пробный звонок"));
  auto* portLabel = new QLabel(Tr("Порт:"), this);
  cb_port = new QComboBox(this);
  NameBy(portLabel, cb_port);
  SetHint(cb_port, Tr("Порт, на который приходит звонок"));
  auto* atLabel = new QLabel(Tr("Дата и время:"), this);
  ed_at = new QDateTimeEdit(this);
  ed_at->setDisplayFormat("dd.MM.yyyy HH:mm");
  ed_at->setCalendarPopup(true);
  TypeFromFirstSection(ed_at);
  NameBy(atLabel, ed_at);
  SetHint(ed_at, Tr("Когда звонят: от этого зависят профиль, праздник и стартовое меню"));
  auto* keysLabel = new QLabel(Tr("Нажатия:"), this);
  ed_keys = new QLineEdit(this);
  NameBy(keysLabel, ed_keys);
  SetHint(ed_keys, Tr("События звонка через запятую: цифры, *, #, T тишина, F факс, B занято, N нет ответа, H отбой"));
  auto* pad = new QGridLayout;
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    auto* button = new QPushButton(Tr(kKeys[i].caption), this);
    // In a dialog a push button is auto-default, so Enter in the keys edit would also click one of
    // them. With that off, Enter just finishes the edit and walks the call.
    button->setAutoDefault(false);
    if (kKeys[i].hint) SetHint(button, Tr(kKeys[i].hint));
    keypad.push_back(button);
    // Entry 10, the "0", lands in row 10 / 3 = 3, column 10 % 3 = 1. Entry 12 starts the fourth
    // column at row 0, and entry 16 ends it at row 4.
    const int row = i < 12 ? static_cast<int>(i / 3) : static_cast<int>(i - 12);
    pad->addWidget(button, row, i < 12 ? static_cast<int>(i % 3) : 3);
    const char letter = kKeys[i].letter;
    // The result is dereferenced without a test, so a letter added to kKeys must be one that
    // CallEventOfLetter() knows.
    connect(button, &QPushButton::clicked, this, [this, letter] { Press(*CallEventOfLetter(letter)); });
  }
  bt_erase = new QPushButton(Tr("Стереть"), this);
  SetHint(bt_erase, Tr("Убрать последнее нажатие"));
  bt_restart = new QPushButton(Tr("Сначала"), this);
  SetHint(bt_restart, Tr("Новый звонок: без нажатий"));
  bt_flow = new QPushButton(Tr("На схеме"), this);
  SetHint(bt_flow, Tr("Показать путь звонка на схеме вызовов"));
  for (QPushButton* b : {bt_erase, bt_restart, bt_flow}) b->setAutoDefault(false);
  // Row 4 is the first one under the telephone block; its column 3 is already taken by the last
  // event key.
  pad->addWidget(bt_erase, 4, 0);
  pad->addWidget(bt_restart, 4, 1);
  pad->addWidget(bt_flow, 4, 2);

  lst_steps = new QTreeWidget(this);
  lst_steps->setHeaderLabels({Tr("Шаг"), Tr("Почему")});
  lst_steps->setRootIsDecorated(false);
  lst_steps->setAccessibleName(Tr("Шаги звонка"));
  lst_steps->setAccessibleDescription(Tr("Двойной щелчок открывает таблицу на поле, которое решило шаг"));
  lst_steps->header()->resizeSection(0, 360);
  lb_end = new QLabel(this);
  lb_end->setAccessibleName(Tr("Конец звонка"));
  player = new SoundPlayer(this, source_.tempFolder);

  auto* kept = new QGroupBox(Tr("Проверки: звонки, сохранённые с базой"), this);
  grd_scenarios = ReadOnlyGrid(kept, {Tr("Имя"), Tr("Порт"), Tr("Время"), Tr("Нажатия"), Tr("Ожидается"), Tr("Результат")},
                               {160, 40, 120, 90, 160, 200}, 20);
  grd_scenarios->setAccessibleName(Tr("Проверки"));
  bt_keep = new QPushButton(Tr("Сохранить как проверку..."), kept);
  SetHint(bt_keep, Tr("Сохранить этот звонок с его концом: перед записью в устройство он проверяется"));
  bt_forget = new QPushButton(Tr("Удалить проверку"), kept);
  bt_runAll = new QPushButton(Tr("Проверить все"), kept);
  lb_unreached = new QLabel(kept);
  lb_unreached->setWordWrap(true);
  for (QPushButton* b : {bt_keep, bt_forget, bt_runAll}) b->setAutoDefault(false);
  auto* keptButtons = new QHBoxLayout;
  keptButtons->addWidget(bt_keep);
  keptButtons->addWidget(bt_forget);
  keptButtons->addWidget(bt_runAll);
  keptButtons->addStretch();
  auto* keptLayout = new QVBoxLayout(kept);
  keptLayout->addWidget(grd_scenarios, 1);
  keptLayout->addLayout(keptButtons);
  keptLayout->addWidget(lb_unreached);

  auto* fields = new QGridLayout;
  fields->addWidget(portLabel, 0, 0);
  fields->addWidget(cb_port, 0, 1);
  fields->addWidget(atLabel, 1, 0);
  fields->addWidget(ed_at, 1, 1);
  fields->addWidget(keysLabel, 2, 0);
  fields->addWidget(ed_keys, 2, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(pad);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(lst_steps, 1);
  right->addWidget(lb_end);
  right->addWidget(player);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 2);
  layout->addWidget(kept, 1);
  resize(1100, 720);

  connect(cb_port, &QComboBox::currentIndexChanged, this, [this] { Walk(); });
  connect(ed_at, &QDateTimeEdit::dateTimeChanged, this, [this] { Walk(); });
  // Typed keys are walked when the edit is left or Enter is pressed, not at each character, so a
  // half-typed list isn't parsed. Setting the text from code doesn't fire this signal, which is
  // why the handlers that do so call Walk() themselves.
  connect(ed_keys, &QLineEdit::editingFinished, this, [this] { Walk(); });
  connect(bt_erase, &QPushButton::clicked, this, [this] {
    std::string keys = ed_keys->text().toStdString();
    // Cuts from the last comma on: "1,2,T" becomes "1,2". Without a comma there is at most one
    // event, and the edit becomes empty.
    const size_t comma = keys.rfind(',');
    ed_keys->setText(Q(comma == std::string::npos ? std::string() : keys.substr(0, comma)));
    Walk();
  });
  connect(bt_restart, &QPushButton::clicked, this, [this] {
    ed_keys->clear();
    Walk();
  });
  connect(bt_flow, &QPushButton::clicked, this, [this] {
    std::vector<CallMove> moves;
    for (const CallStep& step : walk_.steps) {
      // Not every step moves the call on the flow view; those without a move are skipped, the
      // order of the others is kept.
      if (step.move) moves.push_back(*step.move);
    }
    // The list counts from 0 and ports count from 1, so index 0 is port 1. The same shift is made
    // wherever a port is read from or put into the list.
    if (source_.light) source_.light(cb_port->currentIndex() + 1, moves);
  });
  connect(lst_steps, &QTreeWidget::currentItemChanged, this, [this] { ShowStep(lst_steps->indexOfTopLevelItem(lst_steps->currentItem())); });
  connect(lst_steps, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const int index = lst_steps->indexOfTopLevelItem(item);
    if (index < 0 || index >= static_cast<int>(walk_.steps.size())) return;
    const CallStep& step = walk_.steps[index];
    // A step that no table decided has nowhere to go, and the double click does nothing.
    if (step.table && source_.go) source_.go(*step.table, step.field);
  });
  connect(bt_keep, &QPushButton::clicked, this, [this] {
    // The end reached is handed to the name question. A cancelled question or an empty name keeps
    // nothing.
    const std::optional<std::string> name = source_.askName ? source_.askName(walk_.end) : std::nullopt;
    if (name && !name->empty()) KeepAsScenario(*name);
  });
  connect(bt_forget, &QPushButton::clicked, this, [this] {
    const int row = grd_scenarios->currentRow();
    std::vector<CallScenario>& scenarios = source_.scenarios();
    // The row serves as an index into the scenarios, and is -1 when no row is current.
    if (row < 0 || row >= static_cast<int>(scenarios.size())) return;
    scenarios.erase(scenarios.begin() + row);
    if (source_.scenariosChanged) source_.scenariosChanged();
    // The grid must be filled again after the erase, since the rows below the removed one now
    // stand for other indexes.
    RunScenarios();
  });
  connect(bt_runAll, &QPushButton::clicked, this, [this] { RunScenarios(); });
  // A scenario's call is shown again by a double click.
  connect(grd_scenarios, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    const std::vector<CallScenario>& scenarios = source_.scenarios();
    if (row < 0 || row >= static_cast<int>(scenarios.size())) return;
    const CallScenario& s = scenarios[row];
    // Without the blockers the port and the time would each start a walk on a mix of the old and
    // the new call. Blocked, the call is walked once, after all three inputs are set.
    const QSignalBlocker quietPort(cb_port), quietAt(ed_at);
    cb_port->setCurrentIndex(s.port - 1);
    ed_at->setDateTime(QDateTime(QDate(s.at.year, s.at.month, s.at.day), QTime(s.at.hour, s.at.minute)));
    ed_keys->setText(Q(CallEventsText(s.events)));
    Walk();
  });
}

// Does nothing without an open base. The port chosen before is kept when the base still has it;
// time and keys start afresh.
void CallWindow::Show() {
  ZR_BASE* base = source_.base();
  if (!base) return;
  {
    // Clearing and refilling the list changes its index several times, and each change would walk
    // the call. The block ends before Walk(), so the signals work again by then.
    const QSignalBlocker quietPort(cb_port), quietAt(ed_at);
    // The index is -1 while the list is empty, as on the first showing, and is taken as 0. An
    // index of 5 survives with eight ports but falls back to 0 with four.
    const int chosen = std::max(cb_port->currentIndex(), 0);
    cb_port->clear();
    for (int p = 1; p <= base->Type().portCount; ++p) cb_port->addItem(QString(Tr("порт %1")).arg(p));
    cb_port->setCurrentIndex(chosen < cb_port->count() ? chosen : 0);
    const CallMoment now = source_.now();
    ed_at->setDateTime(QDateTime(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute)));
    ed_keys->clear();
  }
  Walk();
  RunScenarios();
  show();
  raise();
  activateWindow();
}

// Drops what was derived from the base, whose tables and fields the steps refer to. walk_ is
// emptied before the list, so a change of the current row during clearing finds no step to open.
void CallWindow::Forget() {
  walk_ = {};
  lst_steps->clear();
  grd_scenarios->setRowCount(0);
  lb_end->clear();
  lb_unreached->clear();
  player->Close();
  hide();
}

CallMoment CallWindow::Moment() const {
  const QDateTime at = ed_at->dateTime();
  return {at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute()};
}

void CallWindow::Walk() {
  ZR_BASE* base = source_.base();
  if (!base) return;
  std::string error;
  const std::optional<std::vector<CallEvent>> events = ParseCallEvents(ed_keys->text().toStdString(), error);
  // Keys that don't parse put the parser's message where the end is shown. The list and walk_ are
  // both left as they were, so rows and steps still match.
  if (!events) {
    lb_end->setText(Q(error));
    return;
  }
  // The folder object is local and handed over by address, so it has to outlive the call to
  // WalkCall().
  const DiskMessageFolder folder(source_.messageFolder(), source_.folderMemory());
  walk_ = WalkCall(*base, cb_port->currentIndex() + 1, Moment(), *events, &folder);
  lst_steps->clear();
  for (const CallStep& step : walk_.steps) {
    auto* item = new QTreeWidgetItem(lst_steps, {Q(step.text), Q(step.reason)});
    // The tool tip repeats the reason in full, as the column may be too narrow for it.
    item->setToolTip(1, Q(step.reason));
  }
  lb_end->setText(Q(Tr("Конец: ") + walk_.end));
  // The player may still hold a prompt of the previous walk.
  player->Close();
}

// Appends the event's letter, with a comma unless it is the first: "1,2" and T give "1,2,T". The
// whole call is then walked again, not just the new event, and the list scrolls to its latest
// steps.
void CallWindow::Press(const CallEvent& event) {
  const std::string keys = ed_keys->text().toStdString();
  ed_keys->setText(Q(keys + (keys.empty() ? "" : ",") + std::string(1, CallEventLetter(event))));
  Walk();
  lst_steps->scrollToBottom();
}

// A prompt's step opens its file in the player, to be heard as the unit plays it.
void CallWindow::ShowStep(int index) {
  // Closing comes before the checks, so choosing a step without a prompt, or no step (-1), also
  // ends the previous one.
  player->Close();
  if (index < 0 || index >= static_cast<int>(walk_.steps.size())) return;
  const CallStep& step = walk_.steps[index];
  if (step.kind != StepKind::Play || !step.message || step.file.empty()) return;
  player->Open(source_.messageFolder() / SoundFolderName(*step.message) / PathOf(step.file));
}

// The end stored as expected is walk_.endRussian, while the window shows walk_.end.
void CallWindow::KeepAsScenario(const std::string& name) {
  std::string error;
  CallScenario scenario{name, cb_port->currentIndex() + 1, Moment(),
                        ParseCallEvents(ed_keys->text().toStdString(), error).value_or(std::vector<CallEvent>{}),
                        walk_.endRussian};
  std::vector<CallScenario>& scenarios = source_.scenarios();
  // Names stay unique: a scenario of the same name is replaced, and the new one goes to the end.
  // Keeping A again in the list A, B leaves B, A.
  std::erase_if(scenarios, [&](const CallScenario& s) { return s.name == name; });
  scenarios.push_back(std::move(scenario));
  if (source_.scenariosChanged) source_.scenariosChanged();
  RunScenarios();
}

void CallWindow::RunScenarios() {
  ZR_BASE* base = source_.base();
  if (!base) return;
  const DiskMessageFolder folder(source_.messageFolder(), source_.folderMemory());
  // The zr:: is needed, since the plain name would find this member function instead.
  FillScenarios(zr::RunScenarios(*base, source_.scenarios(), &folder));
}

// Expects results in the order of the scenarios, one for one, because both are read with the same
// index. The base must be open too, as it is dereferenced below; RunScenarios() has checked that.
void CallWindow::FillScenarios(const std::vector<ScenarioResult>& results) {
  const std::vector<CallScenario>& scenarios = source_.scenarios();
  std::vector<QStringList> rows;
  for (size_t i = 0; i < results.size(); ++i) {
    const CallScenario& s = scenarios[i];
    rows.push_back({Q(s.name), QString::number(s.port), Q(CallMomentText(s.at)), Q(CallEventsText(s.events)),
                    Q(ExpectedEndText(s, results[i])),
                    results[i].passed ? QString(Tr("верно")) : Q(Tr("НЕВЕРНО: ") + results[i].walk.end)});
  }
  FillGrid(grd_scenarios, rows);
  std::string unreached;
  // Each line brings its own line break, so the list starts under the heading. With nothing
  // unreached the label is emptied, which removes an earlier list.
  for (const std::string& line : UnreachedByScenarios(*source_.base(), results)) unreached += "\n  " + line;
  lb_unreached->setText(unreached.empty() ? QString() : Q(Tr("Ни одна проверка не доходит до:") + unreached));
}

}  // namespace zr::ui
