/*
 * Lays out the system parameters on tab pages and ties each control to a field of the table shown.
 * The constructor makes the controls whose set is fixed and names them by field code; ShowTable
 * binds those by name and the port controls by field key. What the two port pages hold depends on
 * how many PortTimeTable fields the table has, so they are filled at the first ShowTable and
 * rebuilt only when that number differs from builtPorts_. Building has to come before binding,
 * which looks the port controls up by object name. AllowPassthrough closes each ShowTable and runs
 * again when a main box is toggled.
 */
#include "ed_sysparam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/base.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

// Typing stops here whatever the field takes; the field checks its own length.
constexpr int kCodeTyping = 32;

// Two digits at least, so code 5 gives "05" and its edit is "ed_05", while 12 stays "12".
QString Code(int code) { return QString::number(code).rightJustified(2, '0'); }

// A row of label, edit and, with `special`, the "*#" button, named by field code.
QLineEdit* Row(QGridLayout* grid, int code, bool special, const QString& caption = {}) {
  QWidget* parent = grid->parentWidget();
  auto* label = new QLabel(caption, parent);
  // Only a label without a caption gets a name; one with its own caption cannot be found by code
  // and keeps its text.
  if (caption.isEmpty()) label->setObjectName("lb_" + Code(code));
  label->setWordWrap(true);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName("ed_" + Code(code));
  edit->setMaxLength(kCodeTyping);
  edit->setMinimumWidth(160);
  NameBy(label, edit);
  // An empty QGridLayout already reports one row, so the first row is asked for as 0; after that
  // rowCount() is the next free one.
  const int row = grid->count() == 0 ? 0 : grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  if (special) {
    auto* button = new QToolButton(parent);
    button->setObjectName("bt_" + Code(code));
    button->setText("*#");
    grid->addWidget(button, row, 2);
  }
  return edit;
}

// The caption column takes the spare width, which keeps edits and buttons in line at the right.
QGridLayout* Grid(QWidget* parent) {
  auto* grid = new QGridLayout(parent);
  grid->setColumnStretch(0, 1);
  return grid;
}

QWidget* Page(QTabWidget* pages, const char* caption) {
  auto* page = new QWidget(pages);
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

// Direct children only: deleting a child deletes its own children too, so a recursive list would
// hold pointers already freed.
void DeleteChildren(QWidget* parent) {
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

}  // namespace

Ted_sysparam::Ted_sysparam(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  pages = new QTabWidget(middle);
  auto* layout = new QVBoxLayout(middle);
  layout->addWidget(pages);

  QWidget* access = Page(pages, Tr("Доступ"));
  auto* accessLayout = new QVBoxLayout(access);
  auto* password = new QGroupBox(Tr("Пароль администратора"), access);
  auto* passwordGrid = Grid(password);
  for (int code : {1, 2, 3}) {
    QLineEdit* edit = Row(passwordGrid, code, false);
    // The unit has three levels; only the first is set here.
    if (code > 1) {
      edit->hide();
      // Row returns just the edit, so its label is found by the name it got for having no caption:
      // "lb_02" or "lb_03".
      password->findChild<QLabel*>("lb_" + Code(code))->hide();
    }
  }
  auto* adminCode = new QGroupBox(Tr("Код входа в режим настройки"), access);
  Row(Grid(adminCode), 5, true);
  accessLayout->addWidget(password);
  accessLayout->addWidget(adminCode);
  accessLayout->addStretch();

  QWidget* line = Page(pages, Tr("Интерфейс"));
  auto* lineLayout = new QHBoxLayout(line);
  auto* radios = new QVBoxLayout;
  radios->addWidget(RadioGroup(line, "rg_10", "PulseDialing"));
  radios->addWidget(RadioGroup(line, "rg_15", "AGCDisabled"));
  radios->addWidget(RadioGroup(line, "rg_16", "XferMode"));
  radios->addStretch();
  auto* numbers = new QWidget(line);
  auto* numbersGrid = Grid(numbers);
  for (int code : {11, 12, 13, 14, 20, 21, 22}) {
    // Numbers of a few digits: the captions get the room.
    QLineEdit* edit = Row(numbersGrid, code, false);
    edit->setMinimumWidth(60);
    edit->setMaximumWidth(80);
  }
  // An empty row after the last takes the spare height, so the rows above stay together at the
  // top.
  numbersGrid->setRowStretch(numbersGrid->rowCount(), 1);
  lineLayout->addLayout(radios);
  lineLayout->addWidget(numbers, 1);

  auto* codesScroll = new QScrollArea(pages);
  // The inner widget follows the width of the view, so the captions can still wrap while the rows
  // scroll.
  codesScroll->setWidgetResizable(true);
  codesScroll->setFrameShape(QFrame::NoFrame);
  auto* codes = new QWidget(codesScroll);
  auto* codesGrid = Grid(codes);
  for (int code : {30, 31, 32, 33, 34, 35, 38, 39, 40, 41, 42, 43, 44}) Row(codesGrid, code, true);
  codesGrid->setRowStretch(codesGrid->rowCount(), 1);
  codesScroll->setWidget(codes);
  pages->addTab(codesScroll, Tr("Коды связи с УАТС"));

  QWidget* commands = Page(pages, Tr("Команды УАТС"));
  auto* commandsGrid = Grid(commands);
  // Commands 0 to 9 are the field codes 50 to 59; "Команда 3" edits code 53.
  for (int i = 0; i < 10; ++i) Row(commandsGrid, 50 + i, true, Tr("Команда ") + QString::number(i));
  commandsGrid->setRowStretch(commandsGrid->rowCount(), 1);

  pg_ports = Page(pages, Tr("Расписания для портов"));
  pg_pass = Page(pages, Tr("Сквозной режим"));
}

void Ted_sysparam::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  // Ports are numbered from 1 without gaps: with fields [1] to [4], the probe for [5] fails and
  // the count is 4.
  int ports = 0;
  while (table.FindField("PortTimeTable[" + std::to_string(ports + 1) + "]")) ++ports;
  // The pages follow the device type; its bindings are made afresh below either way.
  if (ports != builtPorts_) {
    BuildPorts(ports);
    BuildPassthrough(ports);
    builtPorts_ = ports;
  }
  binder.BindByCode(this, table);

  const auto* base = dynamic_cast<const ZR_BASE*>(table.Root());
  const ZR_TABLE* timetables = base ? base->TopTable("TIMETABLES") : nullptr;
  // Without a base or its timetables the labels are null: the lists keep the model they have and
  // are still bound.
  TableLabels* labels = timetables ? context_.labels(*timetables) : nullptr;
  for (int p = 1; p <= ports; ++p) {
    auto* list = pg_ports->findChild<QComboBox*>("cb_port" + QString::number(p));
    // Setting a model resets the current item of a combo box, so it is done only when the labels
    // are another object.
    if (labels && list->model() != labels) list->setModel(labels);
    list->setMaxVisibleItems(labels ? labels->rowCount() : 10);
    binder.Choice(list, BoundField(table, "PortTimeTable[" + std::to_string(p) + "]"));
  }

  for (int j = 1; j <= ports; ++j) {
    for (int l = 1; l <= ports; ++l) {
      // Row j, port l: "ch_pass23" goes with PassthroughMode[2][3]. Where j equals l it is the
      // main box of the row.
      auto* box = pg_pass->findChild<QCheckBox*>(QString("ch_pass%1%2").arg(j).arg(l));
      binder.Check(box, BoundField(table, "PassthroughMode[" + std::to_string(j) + "][" + std::to_string(l) + "]"));
      SetHint(box, (j == l ? QString(Tr("Включить сквозной режим для порта %1")).arg(j)
                           : QString(Tr("Разрешить перевод звонков для порта %1 через порт %2")).arg(j).arg(l))
                       .toStdString());
    }
  }
  // Called outright, because a main box that binding leaves in the same state emits no toggled
  // signal, and new rows start with everything enabled.
  AllowPassthrough();
}

void Ted_sysparam::AllowPassthrough() {
  for (auto* row : pg_pass->findChildren<QGroupBox*>()) {
    const int j = row->property("port").toInt();
    // One arg fills both places, so port 2 gives "ch_pass22", the main box.
    const auto* main = row->findChild<QCheckBox*>(QString("ch_pass%1%1").arg(j));
    for (QWidget* widget : row->findChildren<QWidget*>()) {
      // The main box is left out, or unticking it would disable it with no way to tick it again.
      // The other boxes keep their ticks while disabled.
      if (widget != main) widget->setEnabled(main->isChecked());
    }
  }
}

// Fields 1 to portCount must exist, since their captions are read without a check; ShowTable has
// just counted them. Rows are placed by hand, 30 pixels apart: port 1 at 52, port 2 at 82.
void Ted_sysparam::BuildPorts(int portCount) {
  DeleteChildren(pg_ports);
  const ZR_TABLE& table = *table_;
  for (int p = 1; p <= portCount; ++p) {
    const ZR_RECORD* field = table.FindField("PortTimeTable[" + std::to_string(p) + "]");
    auto* label = new QLabel(QString::fromStdString(field->caption), pg_ports);
    label->setGeometry(16, 30 * p + 22, 158, 21);
    auto* list = new QComboBox(pg_ports);
    list->setObjectName("cb_port" + QString::number(p));
    list->setGeometry(176, 30 * p + 22, 265, 21);
    NameBy(label, list);
  }
  // Children added to a parent that is already visible stay hidden until they are shown.
  for (QWidget* child : pg_ports->findChildren<QWidget*>()) child->show();
}

void Ted_sysparam::BuildPassthrough(int portCount) {
  // Hidden while it is rebuilt; the page itself is the tab widget's to show.
  delete pg_pass->findChild<QWidget*>("pass_rows", Qt::FindDirectChildrenOnly);
  auto* rows = new QWidget(pg_pass);
  rows->setObjectName("pass_rows");
  rows->hide();
  for (int j = 1; j <= portCount; ++j) {
    auto* row = new QGroupBox(Tr("Порт ") + QString::number(j), rows);
    row->setGeometry(16, 48 * j - 26, 540, 40);
    row->setProperty("port", j);
    auto* main = new QCheckBox(Tr("Включить сквозной режим"), row);
    main->setObjectName(QString("ch_pass%1%1").arg(j));
    // At least as wide as its text in the user's font.
    main->setGeometry(10, 16, std::max(160, main->sizeHint().width()), 20);
    auto* available = new QLabel(Tr("Доступные порты:"), row);
    const int availableWidth = available->sizeHint().width();
    // Ends at 346 at the latest, just short of the first port box at 350: a text 120 wide starts
    // at 226, one 90 wide at 240.
    available->setGeometry(std::min(240, 346 - availableWidth), 16, availableWidth, 20);
    for (int l = 1; l <= portCount; ++l) {
      if (l == j) continue;
      auto* box = new QCheckBox(QString::number(l), row);
      box->setObjectName(QString("ch_pass%1%2").arg(j).arg(l));
      // The row's own port is skipped without leaving a hole: in row 2, port 1 stands at 350 and
      // port 3 at 388. Ports below j are shifted one place to the right for this.
      box->setGeometry(l < j ? 38 * (l + 1) + 274 : 38 * l + 274, 16, 28, 20);
    }
    connect(main, &QCheckBox::toggled, this, &Ted_sysparam::AllowPassthrough);
  }
  // No layout sizes the rows, so the height is worked out: four ports need 216, and the last row
  // ends at 206.
  rows->setGeometry(0, 0, 572, 48 * portCount + 24);
  rows->show();
}

}  // namespace zr::ui
