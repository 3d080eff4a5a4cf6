#include "compare_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

#include "binder.h"
#include "grids.h"

namespace zr::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CompareWindow::CompareWindow(QWidget* parent, std::function<void(ZR_TABLE&, ZR_RECORD*)> go)
    : QDialog(parent), go_(std::move(go)) {
  setWindowTitle("Сравнение");
  grd = ReadOnlyGrid(this, {"Таблица", "Поле", "В базе", "В файле"}, {180, 240, 150, 150}, 20);
  grd->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grd->setAccessibleName("Различия");
  bt_accept = new QPushButton("Принять", this);
  SetHint(bt_accept, "Взять значения из файла для выбранных строк");
  count = new QLabel(this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count, 1);
  bottom->addWidget(bt_accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grd, 1);
  layout->addLayout(bottom);
  resize(780, 460);
  connect(grd, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(differences_.size()) && go_) {
      go_(*differences_[row].table, differences_[row].field);
    }
  });
  connect(bt_accept, &QPushButton::clicked, this, [this] { Accept(); });
}

void CompareWindow::Show(ZR_BASE& base, ZR_BASE& other, const QString& otherName) {
  base_ = &base;
  other_ = &other;
  setWindowTitle("Сравнение с " + otherName);
  Refresh();
  show();
  raise();
  activateWindow();
}

void CompareWindow::Forget() {
  base_ = other_ = nullptr;
  differences_.clear();
  grd->setRowCount(0);
  hide();
}

void CompareWindow::Refresh() {
  differences_ = base_ && other_ ? CompareBases(*base_, *other_) : std::vector<Difference>{};
  grd->setRowCount(static_cast<int>(differences_.size()));
  for (int i = 0; i < grd->rowCount(); ++i) {
    const Difference& d = differences_[i];
    const QString cells[] = {Q(d.table->GetDescription()), Q(d.field->caption), Q(ShownValue(*d.field)),
                             Q(ShownValue(*d.other))};
    for (int c = 0; c < 4; ++c) {
      auto* item = grd->item(i, c);
      if (!item) grd->setItem(i, c, item = new QTableWidgetItem);
      item->setText(cells[c]);
    }
  }
  count->setText(differences_.empty() ? "Различий нет" : QString("Различий: %1").arg(differences_.size()));
  bt_accept->setEnabled(!differences_.empty());
}

void CompareWindow::Accept() {
  std::set<int> rows;
  for (const QModelIndex& index : grd->selectionModel()->selectedRows()) rows.insert(index.row());
  // One user action: the window's history makes it one step.
  for (int row : rows) {
    if (row < static_cast<int>(differences_.size())) differences_[row].field->SetValue(differences_[row].other->GetValue());
  }
  Refresh();
}

}  // namespace zr::ui
