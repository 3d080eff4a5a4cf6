/*
 * Searches the open base on each change of the text and lists the hits in a grid. Search keeps the
 * hits in found_ and fills the grid in the same order, so a double-clicked row number is also the
 * index of the hit passed to go_. The base is asked for anew each time, and none open gives an
 * empty result.
 */
#include "find_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "binder.h"
#include "grids.h"
#include "model/compare.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

constexpr size_t kShown = 500;  // more is not read by anyone; the count says so

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FindWindow::FindWindow(QWidget* parent, std::function<ZR_TABLE*()> base, std::function<void(const Found&)> go)
    : QDialog(parent), base_(std::move(base)), go_(std::move(go)) {
  setWindowTitle(Tr("Найти"));
  auto* label = new QLabel(Tr("Найти:"), this);
  ed_find = new QLineEdit(this);
  NameBy(label, ed_find);
  SetHint(ed_find, Tr("Текст в названиях таблиц, описаниях и значениях полей"));
  grd = ReadOnlyGrid(this, {Tr("Таблица"), Tr("Поле"), Tr("Значение")}, {200, 260, 160}, 20);
  grd->setAccessibleName(Tr("Найдено"));
  count = new QLabel(this);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(ed_find, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(grd, 1);
  layout->addWidget(count);
  resize(680, 420);
  connect(ed_find, &QLineEdit::textChanged, this, [this] { Search(); });
  connect(grd, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(found_.size()) && go_) go_(found_[row]);
  });
}

void FindWindow::Search() {
  ZR_TABLE* base = base_ ? base_() : nullptr;
  // One hit beyond the limit is requested to learn whether there are more: 501 found means the
  // list is cut to 500 and the count says so, while exactly 500 is reported as the full number.
  found_ = base ? FindInBase(*base, ed_find->text().toStdString(), kShown + 1) : std::vector<Found>{};
  const bool more = found_.size() > kShown;
  if (more) found_.resize(kShown);
  std::vector<QStringList> rows;
  for (const Found& f : found_) {
    // A hit without a field is on the table itself; its field and value cells stay blank.
    rows.push_back({Q(f.table->GetDescription()), f.field ? Q(FieldLabel(*f.field)) : QString(),
                    f.field ? Q(f.field->GetDisplayText()) : QString()});
  }
  FillGrid(grd, rows);
  grd->resizeRowsToContents();  // long texts wrap instead of being cut
  // An empty box shows no count at all, rather than a count of zero.
  count->setText(ed_find->text().isEmpty() ? QString()
                 : more                    ? QString(Tr("Показаны первые %1")).arg(kShown)
                                           : QString(Tr("Найдено: %1")).arg(found_.size()));
}

}  // namespace zr::ui
