/*
 * Shows the stored snapshots of one unit and passes the chosen one to a callback or deletes it.
 * Show fills the unit box and calls Refresh, which loads snapshots_ and gives the grid one row for
 * each entry in the same order. Chosen depends on that match to turn the current row into a
 * snapshot, and Enable sets the buttons from its answer. The callbacks are public members that may
 * stay empty; each is tested before use.
 */
#include "history_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "binder.h"
#include "grids.h"
#include "editor_parts.h"
#include "model/refusal.h"
#include "storage/file_io.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

HistoryWindow::HistoryWindow(QWidget* parent) : QDialog(parent), history_(UnitHistory::DefaultRoot()) {
  setWindowTitle(Tr("История устройства"));
  auto* form = new QFormLayout;
  cb_unit = new QComboBox(this);
  Labelled(form, Tr("Серийный номер устройства"), cb_unit);
  SetHint(cb_unit, Tr("Устройство, снимки которого показаны"));
  grd = ReadOnlyGrid(this, {Tr("Время"), Tr("Операция"), Tr("Таблиц"), Tr("Файлов сообщений")}, {160, 90, 70, 130}, 20);
  grd->setAccessibleName(Tr("Снимки"));
  bt_open = new QPushButton(Tr("Открыть"), this);
  bt_compare = new QPushButton(Tr("Сравнить"), this);
  bt_delete = new QPushButton(Tr("Удалить"), this);
  SetHint(bt_open, Tr("Открыть снимок как новую базу с его сообщениями"));
  SetHint(bt_compare, Tr("Показать, чем открытая база отличается от снимка"));
  SetHint(bt_delete, Tr("Удалить снимок из истории"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {bt_open, bt_compare, bt_delete}) {
    // Push buttons in a dialog are auto-default, so without this Enter could press one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(grd, 1);
  layout->addLayout(buttons);
  resize(520, 420);

  connect(cb_unit, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(grd, &QTableWidget::itemSelectionChanged, this, [this] { Enable(); });
  // Going through click() keeps the button's state in force: a disabled button ignores it.
  connect(grd, &QTableWidget::cellDoubleClicked, this, [this] { bt_open->click(); });
  connect(bt_open, &QPushButton::clicked, this, [this] {
    if (const Snapshot* s = Chosen(); s && open) open(*s);
  });
  connect(bt_compare, &QPushButton::clicked, this, [this] {
    if (const Snapshot* s = Chosen(); s && compare) compare(*s);
  });
  connect(bt_delete, &QPushButton::clicked, this, [this] {
    // Points into snapshots_, which Refresh replaces, so it must not be used after the call at the
    // end.
    const Snapshot* s = Chosen();
    if (!s || (confirm && !confirm(Tr("Удалить снимок ") + Q(s->time) + " (" + Q(OperationText(s->operation)) + ")?"))) return;
    try {
      history_.Remove(*s);
    } catch (const StorageError& error) {
      Report(error.what());
    }
    // Runs after a failed removal too, so the grid is loaded from the history again either way.
    Refresh();
  });
}

void HistoryWindow::Show(const std::string& serial) {
  // Clearing and filling the box changes its index, and each change would run Refresh; the single
  // call below does it once.
  const QSignalBlocker quiet(cb_unit);
  cb_unit->clear();
  for (const std::string& unit : history_.Units()) cb_unit->addItem(Q(unit));
  const int index = cb_unit->findText(Q(serial));
  cb_unit->setCurrentIndex(index >= 0 ? index : 0);
  Refresh();
  show();
  raise();
  activateWindow();
}

void HistoryWindow::Refresh() {
  snapshots_ = history_.List(cb_unit->currentText().toStdString());
  std::vector<QStringList> rows;
  for (const Snapshot& s : snapshots_) {
    rows.push_back({Q(s.time), Q(OperationText(s.operation)), QString::number(s.tables.size()),
                    QString::number(s.messages.size())});
  }
  FillGrid(grd, rows);
  if (!snapshots_.empty()) grd->selectRow(0);
  // Called directly because an empty list selects no row and may send no selection signal.
  Enable();
}

const Snapshot* HistoryWindow::Chosen() const {
  const int row = grd->currentRow();
  // A current row can exist without a selection, so both are checked.
  return row >= 0 && row < static_cast<int>(snapshots_.size()) && grd->selectionModel()->hasSelection()
             ? &snapshots_[row]
             : nullptr;
}

void HistoryWindow::Enable() {
  const bool chosen = Chosen() != nullptr;
  bt_open->setEnabled(chosen);
  // An unset canCompare counts as yes.
  bt_compare->setEnabled(chosen && (!canCompare || canCompare()));
  bt_delete->setEnabled(chosen);
}

}  // namespace zr::ui
