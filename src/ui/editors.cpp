/*
 * Lays out the frame common to the editors and implements the container list. The base class keeps
 * the current table and its binder together: ShowTable drops the old bindings before taking a new
 * table, and ReleaseTable drops them with the table. A committed value comes back through the
 * binder's callback, which updates the header caption and the shared label lists. Ted_base adds
 * rows that carry table pointers, and a double click passes one to the context's selectTable.
 */
#include "editors.h"

#include <QFont>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/choices.h"
#include "icons.h"

namespace zr::ui {

// The context is kept by reference and must outlive the editor; special and pickMenu are handed to
// the binder here.
TZR_EDITOR::TZR_EDITOR(QWidget* parent, const EditorContext& context)
    : QWidget(parent), binder(context.special), context_(context) {
  binder.pickMenu = context.pickMenu;
  binder.committed = [this] {
    // The committed field may be part of the table's description, so the caption is read again.
    ShowCaption();
    // Lists of this table's kind show its label too.
    if (ZR_TABLE* container = table_ ? table_->Parent() : nullptr) context_.relabel(*container);
  };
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
  header = new QHBoxLayout(top);
  header->setContentsMargins(4, 0, 4, 0);
  header->addWidget(picture);
  // The caption takes the spare width, which pushes controls added to the header later to the
  // right edge.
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

// An override calls this first, so that its own bindings are added to an emptied binder.
void TZR_EDITOR::ShowTable(ZR_TABLE& table) {
  binder.Clear();
  table_ = &table;
  ShowCaption();
}

void TZR_EDITOR::ReleaseTable() {
  binder.Clear();
  table_ = nullptr;
}

void TZR_EDITOR::ShowCaption() {
  caption->setText(table_ ? QString::fromStdString(table_->GetDescription()) : QString());
}

QGroupBox* RadioGroup(QWidget* parent, const QString& name, const char* key) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  int id = 0;
  for (const char* item : ChoicesOf(key)) {
    auto* button = new QRadioButton(QString::fromUtf8(Tr(item)), box);
    group->addButton(button, id++);
    layout->addWidget(button);
  }
  return box;
}

Ted_base::Ted_base(QWidget* parent, const EditorContext& context) : TZR_EDITOR(parent, context) {
  list = new QListWidget(middle);
  auto* layout = new QVBoxLayout(middle);
  layout->addWidget(list);
  connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The pointer was stored as void* by ShowTable and must be read back as the same type. It is
    // null for an entry that is not a table, and the click then does nothing.
    auto* entry = static_cast<ZR_TABLE*>(item->data(Qt::UserRole).value<void*>());
    if (entry && context_.selectTable) context_.selectTable(*entry);
  });
}

void Ted_base::ShowTable(ZR_TABLE& table) {
  TZR_EDITOR::ShowTable(table);
  picture->setPixmap(ContainerIcon(table.name).pixmap(32, 32));
  // The old rows hold raw pointers to entries of the previous container, so they go before new
  // ones are added.
  list->clear();
  // Named by the container it lists ("файлы сообщений").
  list->setAccessibleName(QString::fromStdString(table.description));
  std::vector<ListItem> items;
  table.FillList(items);
  for (const ListItem& item : items) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.text), list);
    row->setData(Qt::UserRole, QVariant::fromValue<void*>(AsTable(*item.record)));
  }
}

}  // namespace zr::ui
