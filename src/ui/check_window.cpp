/*
 * Shows the findings of a check callback as a grid, most serious level first, with a count for
 * each level below. Refresh is the one place that fills findings_ and the grid, and it does so in
 * the same order, because a double click uses the grid row as the index into findings_. Show
 * refreshes before it appears, and Forget drops everything when the base goes.
 */
#include "check_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "binder.h"
#include "grids.h"
#include "model/compare.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CheckWindow::CheckWindow(QWidget* parent, std::function<std::vector<Finding>()> check,
                         std::function<void(ZR_TABLE&, ZR_RECORD*)> go)
    : QDialog(parent), check_(std::move(check)), go_(std::move(go)) {
  setWindowTitle(Tr("Проверка базы"));
  grd = ReadOnlyGrid(this, {"", Tr("Таблица"), Tr("Поле"), Tr("Что не так и что сделать")}, {110, 200, 200, 460}, 20);
  grd->setAccessibleName(Tr("Найдено проверкой"));
  count = new QLabel(this);
  bt_again = new QPushButton(Tr("Проверить снова"), this);
  SetHint(bt_again, Tr("Проверить базу ещё раз после исправлений"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count, 1);
  bottom->addWidget(bt_again);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grd, 1);
  layout->addLayout(bottom);
  resize(1000, 440);
  // The row check also covers an empty list, and without a go_ callback the double click does
  // nothing.
  connect(grd, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(findings_.size()) && go_) go_(*findings_[row].table, findings_[row].field);
  });
  connect(bt_again, &QPushButton::clicked, this, [this] { Refresh(); });
}

void CheckWindow::Show() {
  Refresh();
  show();
  raise();
  activateWindow();
}

void CheckWindow::Forget() {
  // Findings point to tables and fields of the base, so they must not outlive it.
  findings_.clear();
  grd->setRowCount(0);
  count->clear();
  hide();
}

void CheckWindow::Refresh() {
  findings_ = check_ ? check_() : std::vector<Finding>{};
  // Lower level values come first. The stable sort keeps findings of one level in the order the
  // check gave them.
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.level < b.level; });
  std::vector<QStringList> rows;
  // Indexed by the level's numeric value, so levels must stay within 0 to 2: errors, warnings,
  // remarks. A fourth level would need a larger array and another part in the text below.
  int counts[3] = {0, 0, 0};
  for (const Finding& f : findings_) {
    ++counts[static_cast<int>(f.level)];
    // A finding may concern a whole table; its field is then null and the cell stays empty.
    rows.push_back({LevelCaption(f.level), Q(f.table->GetDescription()), f.field ? Q(FieldLabel(*f.field)) : QString(),
                    Q(f.message)});
  }
  FillGrid(grd, rows);
  // Long findings wrap instead of being cut.
  grd->resizeRowsToContents();
  // With any finding all three counts appear, zeros included: counts of 2, 0 and 1 still name the
  // warnings. Plural gets three word forms because Russian nouns change with the number.
  count->setText(findings_.empty()
                     ? QString(Tr("Проверка ничего не нашла"))
                     : Q(Plural(counts[0], TrLater("ошибка"), TrLater("ошибки"), TrLater("ошибок")) + ", " +
                         Plural(counts[1], TrLater("предупреждение"), TrLater("предупреждения"),
                                TrLater("предупреждений")) +
                         ", " + Plural(counts[2], TrLater("замечание"), TrLater("замечания"), TrLater("замечаний"))));
}

}  // namespace zr::ui
