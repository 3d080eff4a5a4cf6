#include "editors.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "icons.h"

namespace zr::ui {

TZR_EDITOR::TZR_EDITOR(QWidget* parent) : QWidget(parent) {
  setMinimumWidth(465);
  auto* top = new QFrame(this);
  top->setFixedHeight(40);
  top->setFrameShape(QFrame::StyledPanel);
  picture = new QLabel(top);
  picture->setFixedSize(32, 40);
  picture->setPixmap(ProgramIcon().pixmap(32, 32));
  caption = new QLabel(top);
  QFont font("Verdana");
  font.setPixelSize(13);
  font.setBold(true);
  caption->setFont(font);
  caption->setStyleSheet("color: navy");
  auto* header = new QHBoxLayout(top);
  header->setContentsMargins(4, 0, 4, 0);
  header->addWidget(picture);
  header->addWidget(caption, 1);
  middle = new QWidget(this);
  bottom = new QFrame(this);
  bottom->setFixedHeight(41);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(middle, 1);
  layout->addWidget(bottom);
}

void TZR_EDITOR::ShowTable(ZR_TABLE& table) {
  table_ = &table;
  caption->setText(QString::fromStdString(table.GetDescription()));
}

Ted_base::Ted_base(QWidget* parent) : TZR_EDITOR(parent) {
  list = new QListWidget(middle);
  auto* layout = new QVBoxLayout(middle);
  layout->addWidget(list);
  connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    auto* entry = static_cast<ZR_TABLE*>(item->data(Qt::UserRole).value<void*>());
    if (entry && selectTable) selectTable(*entry);
  });
}

void Ted_base::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  picture->setPixmap(ContainerIcon(table.name).pixmap(32, 32));
  list->clear();
  std::vector<ListItem> items;
  table.FillList(items);
  for (const ListItem& item : items) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.text), list);
    row->setData(Qt::UserRole, QVariant::fromValue<void*>(AsTable(*item.record)));
  }
}

}  // namespace zr::ui
