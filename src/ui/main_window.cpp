#include "main_window.h"

#include <QAction>
#include <QStyle>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/marks.h"
#include "storage/message_folder.h"
#include "state_icons.h"

namespace zr::ui {

namespace {

constexpr const char* kFilter = "Файл конфигурации ZR (*.zrc)";

QString Q(const std::string& text) { return QString::fromStdString(text); }

ZR_TABLE* TableOf(QTreeWidgetItem* item) {
  return item ? static_cast<ZR_TABLE*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

}  // namespace

std::optional<std::string> QtMainDialogs::SaveFileName(const std::string& preset) {
  QFileDialog dialog(parent_, "Сохранить конфигурацию", Q(preset), kFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("zrc");
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtMainDialogs::OpenFileName() {
  const QString file = QFileDialog::getOpenFileName(parent_, "Открыть конфигурацию", QString(), kFilter);
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

QMessageBox::StandardButton QtMainDialogs::AskSaveChanges() {
  return QMessageBox::question(parent_, "Предупреждение", "База настроек не сохранена. Сохранить?",
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

int QtMainDialogs::ChooseDeviceType() {
  QStringList names;
  for (int i = 0; i < DeviceTypeCount(); ++i) names << Q(DeviceTypes()[i].name);
  bool ok = false;
  const QString chosen = QInputDialog::getItem(parent_, "Тип устройства", "Тип устройства:", names, 0, false, &ok);
  const int row = static_cast<int>(names.indexOf(chosen));
  return row < 0 ? 0 : row;  // whichever way it closed, the selected row is taken
}

void QtMainDialogs::ShowError(const std::string& text) { QMessageBox::critical(parent_, "Ошибка", Q(text)); }

MainWindow::MainWindow(MainDialogs& dialogs, const std::string& baseFile)
    : dialogs_(dialogs), previousReporter_(SetReporter(this)) {
  setWindowTitle("ZRConfig");
  resize(800, 562);
  auto action = [&](const char* caption, const char* hint) {
    auto* a = new QAction(QString::fromUtf8(caption), this);
    a->setStatusTip(QString::fromUtf8(hint));
    a->setToolTip(QString::fromUtf8(hint));
    return a;
  };
  mn_New = action("Создать...", "Создать базу настроек");
  mn_Open = action("Открыть...", "Открыть базу настроек");
  mn_Save = action("Сохранить", "Сохранить базу настроек");
  mn_SaveAs = action("Сохранить как ...", "Сохранить под другим именем");
  mn_Exit = action("Выход", "Выход из программы");
  bt_New = action("Создать", "Создать базу настроек");
  bt_Open = action("Открыть", "Открыть базу настроек");
  bt_Save = action("Сохранить", "Сохранить базу настроек");
  bt_New->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  bt_Open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  bt_Save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  connect(mn_New, &QAction::triggered, this, [this] { New(); });
  connect(bt_New, &QAction::triggered, this, [this] { New(); });
  connect(mn_Open, &QAction::triggered, this, [this] { Open(); });
  connect(bt_Open, &QAction::triggered, this, [this] { Open(); });
  connect(mn_Save, &QAction::triggered, this, [this] { Save(); });
  connect(mn_SaveAs, &QAction::triggered, this, [this] { SaveAs(); });
  // The button saves as while the base has no file of the user's choice yet.
  connect(bt_Save, &QAction::triggered, this, [this] { untitled_ ? SaveAs() : Save(); });
  connect(mn_Exit, &QAction::triggered, this, &QWidget::close);

  QMenu* file = menuBar()->addMenu("Файл");
  file->addActions({mn_New, mn_Open, mn_Save, mn_SaveAs});
  file->addSeparator();
  file->addAction(mn_Exit);
  QToolBar* tools = addToolBar("Панель");
  tools->setMovable(false);
  tools->addActions({bt_New, bt_Open, bt_Save});

  auto* middle = new QWidget(this);
  auto* layout = new QHBoxLayout(middle);
  auto* left = new QVBoxLayout();
  zr_treeview = new QTreeWidget(middle);
  zr_treeview->setHeaderHidden(true);
  zr_treeview->setExpandsOnDoubleClick(false);
  zr_treeview->setFixedWidth(218);
  zr_treeview->installEventFilter(this);
  zr_treeview->viewport()->installEventFilter(this);
  left->addWidget(zr_treeview);
  notConnected = new QLabel("Устройство не подключено", middle);
  left->addWidget(notConnected);
  layout->addLayout(left);
  auto* editor = new QWidget(middle);  // the table editors come here
  layout->addWidget(editor, 1);
  setCentralWidget(middle);
  portPanel = new QLabel(this);
  typePanel = new QLabel(this);
  statusBar()->addPermanentWidget(portPanel);
  statusBar()->addPermanentWidget(typePanel);

  // Settings as the program has always kept them.
  QSettings settings("MERO", "ZRconfig");
  if (settings.contains("ComPort")) {
    comPort_ = settings.value("ComPort").toInt();
  } else {
    settings.setValue("ComPort", 1);
  }
  SetMainState(MainState::NoBase, false);

  int configId;
  if (settings.contains("ConfigID")) {
    configId = settings.value("ConfigID").toInt();
  } else {
    configId = DeviceTypes()[dialogs_.ChooseDeviceType()].configId;
    settings.setValue("ConfigID", configId);
  }
  if (!SelectDeviceType(configId)) SelectDeviceType(29);

  untitled_ = true;
  if (!baseFile.empty()) untitled_ = !LoadBase(open_, std::filesystem::absolute(baseFile));
  if (untitled_) {
    const auto file = temp_.path() / "noname.zrc";
    open_.fileName = file;
    open_.messageFolder = MessageFolderFor(file);
    std::filesystem::create_directories(open_.messageFolder);
    open_.base = BuildBase(file.string());
  }
  BuildTree();
  ExpandRoot();
  SetMainState(MainState::Saved, connected_);
}

MainWindow::~MainWindow() {
  if (open_.base) open_.base->listener = nullptr;
  SetReporter(previousReporter_);
}

void MainWindow::SetMainState(MainState state, bool connected) {
  state_ = state;
  connected_ = connected;
  const bool busy = state == MainState::Busy;
  const bool open = state == MainState::Saved || state == MainState::Modified;
  for (QAction* a : {mn_New, mn_Open, mn_Exit, bt_New, bt_Open}) a->setEnabled(!busy);
  mn_Save->setEnabled(state == MainState::Modified && !untitled_);
  mn_SaveAs->setEnabled(open);
  bt_Save->setEnabled(state == MainState::Modified);
  centralWidget()->setVisible(open);
  zr_treeview->setEnabled(open);
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
  const DeviceTypeInfo& type = CurrentDeviceType();
  portPanel->setText(IsUsbType(type.configId) ? "USB" : "COM" + QString::number(comPort_));
  typePanel->setText(Q(type.name));
  notConnected->setVisible(!connected);
}

QTreeWidgetItem* MainWindow::NodeOf(ZR_TABLE* table) const {
  auto it = nodes_.find(table);
  return it == nodes_.end() ? nullptr : it->second;
}

void MainWindow::BuildTree() {
  zr_treeview->clear();
  nodes_.clear();
  if (!open_.base) return;
  auto* root = new QTreeWidgetItem(zr_treeview, {Q(open_.base->GetDescription())});
  root->setData(0, Qt::UserRole, QVariant::fromValue<void*>(open_.base.get()));
  nodes_[open_.base.get()] = root;
  root->setIcon(0, MarkIcon(open_.base->mark));
  AddNodes(root, *open_.base);
  open_.base->listener = this;
}

void MainWindow::AddNodes(QTreeWidgetItem* parent, ZR_TABLE& table) {
  for (ZR_TABLE* child : table.TreeChildren()) {
    auto* item = new QTreeWidgetItem(parent, {Q(child->GetDescription())});
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(child));
    item->setIcon(0, MarkIcon(child->mark));
    nodes_[child] = item;
    AddNodes(item, *child);
  }
}

void MainWindow::ExpandRoot() {
  QTreeWidgetItem* root = zr_treeview->topLevelItem(0);
  if (!root) return;
  expandAllowed_ = true;
  root->setExpanded(true);
  zr_treeview->setCurrentItem(root);
  expandAllowed_ = false;
}

void MainWindow::TableRefreshed(ZR_TABLE& table) {
  QTreeWidgetItem* item = NodeOf(&table);
  if (!item) return;
  item->setIcon(0, MarkIcon(table.mark));
  item->setText(0, Q(table.GetDescription()));
  // Ticking part of the tree or changing a field makes the base unsaved.
  if (&table == open_.base.get() && table.mark > mkTicked && state_ != MainState::Busy) {
    SetMainState(MainState::Modified, connected_);
  }
}

void MainWindow::Report(const std::string& message) { dialogs_.ShowError(message); }

void MainWindow::ToggleNodeMark(QTreeWidgetItem* item) {
  if (ZR_TABLE* table = TableOf(item)) ToggleMark(*table);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == zr_treeview && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QTreeWidgetItem* current = zr_treeview->currentItem();
    if (!current) return false;
    if (key->key() == Qt::Key_Space) {
      ToggleNodeMark(current);
      return true;
    }
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
      // Both arrows toggle the expansion.
      expandAllowed_ = true;
      current->setExpanded(!current->isExpanded());
      expandAllowed_ = false;
      return true;
    }
  }
  if (watched == zr_treeview->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QTreeWidgetItem* item = zr_treeview->itemAt(mouse->pos());
    if (!item) return false;
    const QRect row = zr_treeview->visualItemRect(item);
    const int iconRight = row.left() + zr_treeview->iconSize().width() + 6;
    if (mouse->pos().x() >= row.left() && mouse->pos().x() < iconRight) {
      ToggleNodeMark(item);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::AskToSave() {
  if (state_ != MainState::Modified) return true;
  switch (dialogs_.AskSaveChanges()) {
    case QMessageBox::Cancel: return false;
    case QMessageBox::Yes: untitled_ ? SaveAs() : Save(); return true;
    default: return true;
  }
}

bool MainWindow::SaveTo(const std::string& file) {
  try {
    SaveBase(open_, file);
    return true;
  } catch (const StorageError& error) {
    dialogs_.ShowError(error.what());
    return false;
  }
}

void MainWindow::New() {
  if (!AskToSave()) return;
  const auto file = dialogs_.SaveFileName("");
  if (!file) return;
  zr_treeview->clear();
  nodes_.clear();
  SetMainState(MainState::Busy, connected_);
  // The new base starts with an empty message folder beside its file.
  open_.base.reset();
  open_ = OpenBase{};
  open_.base = BuildBase(*file);
  const bool saved = SaveTo(*file);
  untitled_ = !saved;
  if (saved) {
    BuildTree();
    ExpandRoot();
    SetMainState(MainState::Saved, connected_);
  } else {
    SetMainState(MainState::NoBase, connected_);
  }
}

void MainWindow::Open() {
  if (!AskToSave()) return;
  const auto file = dialogs_.OpenFileName();
  if (!file) return;
  SetMainState(MainState::Busy, connected_);
  if (LoadBase(open_, *file)) {
    untitled_ = false;
    BuildTree();
    ExpandRoot();
    SetMainState(MainState::Saved, connected_);
  } else {
    // A refused file changes nothing: the open base stays shown.
    SetMainState(open_.base ? MainState::Saved : MainState::NoBase, connected_);
  }
}

void MainWindow::Save() {
  SetMainState(MainState::Busy, connected_);
  const bool saved = SaveTo(open_.fileName.string());
  if (saved) untitled_ = false;
  SetMainState(saved ? MainState::Saved : MainState::Modified, connected_);
}

void MainWindow::SaveAs() {
  const auto file = dialogs_.SaveFileName(open_.fileName.string());
  if (!file) return;
  SetMainState(MainState::Busy, connected_);
  const bool saved = SaveTo(*file);
  if (saved) untitled_ = false;
  SetMainState(saved ? MainState::Saved : MainState::Modified, connected_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!AskToSave()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace zr::ui
