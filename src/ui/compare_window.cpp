/*
 * Lists the differences between the open base and a second one, and copies chosen values into the
 * open base. Show() takes ownership of the second base and calls Refresh(), which rebuilds rows_
 * and the grid together, so that a grid row's number is its index in rows_. The double click and
 * Accept() rely on that match. The rows hold bare pointers into both bases, so Forget() has to run
 * before the open base is destroyed.
 */
#include "compare_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

#include "binder.h"
#include "grids.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CompareWindow::CompareWindow(QWidget* parent, std::function<void(ZR_TABLE&, ZR_RECORD*)> go)
    : QDialog(parent), go_(std::move(go)) {
  setWindowTitle(Tr("Сравнение"));
  grd = ReadOnlyGrid(this, {Tr("Таблица"), Tr("Поле"), Tr("В базе"), Tr("В файле")}, {170, 200, 290, 290}, 20);
  grd->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grd->setAccessibleName(Tr("Различия"));
  bt_accept = new QPushButton(Tr("Принять"), this);
  SetHint(bt_accept, Tr("Взять значения другой стороны для выбранных строк (файлы сообщений не переносятся)"));
  bt_close = new QPushButton(Tr("Закрыть"), this);
  count = new QLabel(this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count, 1);
  bottom->addWidget(bt_accept);
  bottom->addWidget(bt_close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grd, 1);
  layout->addLayout(bottom);
  resize(990, 460);
  // The index is tested because the grid's row count is set apart from rows_. Message file rows
  // lead to their field as well.
  connect(grd, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size()) && go_) go_(*rows_[row].table, rows_[row].field);
  });
  connect(bt_accept, &QPushButton::clicked, this, [this] { Accept(); });
  connect(bt_close, &QPushButton::clicked, this, &QDialog::close);
}

void CompareWindow::Show(ZR_BASE& base, std::unique_ptr<ZR_BASE> other, Side side) {
  // A list shown before points into the other side it had.
  Forget();
  base_ = &base;
  other_ = std::move(other);
  side_ = std::move(side);
  setWindowTitle(side_.title);
  grd->horizontalHeaderItem(3)->setText(side_.column);
  Refresh();
  show();
  raise();
  activateWindow();
}

void CompareWindow::Forget() {
  base_ = nullptr;
  other_.reset();
  side_ = {};
  rows_.clear();
  grd->setRowCount(0);
  hide();
}

// Compares afresh each time. With no bases held it leaves an empty list and a disabled accept
// button.
void CompareWindow::Refresh() {
  rows_.clear();
  if (base_ && other_) {
    for (const Difference& d : CompareBases(*base_, *other_, side_.names)) {
      rows_.push_back({d.table, d.field, d.other, ShownValue(*d.field), ShownValue(*d.other)});
    }
    // The null `other` marks a message file: Accept() skips such a row, as there is no value to
    // take.
    for (const FileDifference& f : side_.files) rows_.push_back({f.table, f.field, nullptr, f.here, f.unit});
    // A table's files beside its values, tables in file order.
    std::map<const ZR_TABLE*, int> order;
    // A table gets its number at its first field, and emplace ignores its later ones: fields of A,
    // A, B give A 0 and B 1.
    ForEachFieldOfBase(*base_, [&](ZR_TABLE& table, ZR_RECORD&) { order.emplace(&table, static_cast<int>(order.size())); });
    // The sort must be stable: within one table the values stay ahead of the files, as they were
    // pushed above.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) { return order[a.table] < order[b.table]; });
  }
  std::vector<QStringList> cells;
  for (const Row& row : rows_) cells.push_back({Q(row.table->GetDescription()), Q(FieldLabel(*row.field)), Q(row.here), Q(row.there)});
  FillGrid(grd, cells);
  QString text = rows_.empty() ? Tr("Различий нет") : QString(Tr("Различий: %1")).arg(rows_.size());
  if (!side_.note.isEmpty()) text += ". " + side_.note;
  count->setText(text);
  bt_accept->setEnabled(std::any_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.other; }));
}

// Row numbers are gathered in a set first, so each row is handled once, in list order. rows_ stays
// as it is during the loop; Refresh() then drops the rows that have become equal, while a field
// that kept its own value is listed again.
void CompareWindow::Accept() {
  std::set<int> rows;
  for (const QModelIndex& index : grd->selectionModel()->selectedRows()) rows.insert(index.row());
  // One user action: the window's history makes it one step.
  for (int row : rows) {
    if (row < static_cast<int>(rows_.size()) && rows_[row].other) rows_[row].field->SetValue(rows_[row].other->GetValue());
  }
  Refresh();
}

}  // namespace zr::ui
