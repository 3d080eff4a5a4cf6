/*
 * Modal dialogs that ask for one thing each: a device type, a port or a line of text, plus the
 * about box. The asking ones are built once with their fixed widgets, and each call of Choose() or
 * Ask() refills them before exec(), so nothing from an earlier call shows through. The answer is
 * read from the widgets after exec() returns. Cancelling gives an empty optional, or for the
 * device type a false flag beside the row.
 */
#include "choice_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "icons.h"
#include "ok_cancel.h"
#include "model/device_type.h"
#include "program_ports.h"
#include "version/version.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

// The ports offered: "COM1".."COM20" on Windows, the system's serial ports elsewhere.
std::vector<PortInfo> Offered([[maybe_unused]] const std::vector<PortInfo>& system) {
#ifdef Q_OS_WIN
  std::vector<PortInfo> ports;
  // A fixed list: it doesn't tell which of these ports exist on the computer.
  for (int i = 1; i <= 20; ++i) ports.push_back({"COM" + std::to_string(i), "", ""});
  return ports;
#else
  return system;
#endif
}

}  // namespace

Tfrm_new::Tfrm_new(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Выберите тип устройства"));
  list = new QListWidget(this);
  // A double click both selects the type and confirms it.
  connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Tr("Доступные типы устройств:"), this));
  layout->addWidget(list);
  layout->addWidget(OkCancel(this, Tr("Отменить")));
  resize(300, 200);
}

// Returns whether OK was given and the row selected, which is also the index into DeviceTypes():
// the third type gives {true, 2}. OK without a selection gives {true, -1}, so the caller must
// check both parts.
Tfrm_new::Result Tfrm_new::Choose() {
  list->clear();
  for (int i = 0; i < DeviceTypeCount(); ++i) list->addItem(QString::fromStdString(DeviceTypes()[i].name));
  // No type is preselected, so an index other than -1 comes from the user's own choice.
  list->setCurrentRow(-1);
  list->clearSelection();
  const bool ok = exec() == QDialog::Accepted;
  const auto selected = list->selectedItems();
  return {ok, selected.isEmpty() ? -1 : list->row(selected.front())};
}

Tfrm_ComPort::Tfrm_ComPort(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Настройка"));
  auto* group = new QGroupBox(Tr("COM-порт"), this);
  cb_port = new QComboBox(group);
  cb_port->setEditable(true);  // a device path or endpoint can be typed: "rfc2217://site-12:7001"
  // Otherwise Enter would add the typed text to the list as an entry without data, and Choose()
  // would then find that entry and read an empty port name from it.
  cb_port->setInsertPolicy(QComboBox::NoInsert);
  cb_port->setMinimumWidth(260);
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addWidget(cb_port);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(OkCancel(this, Tr("Отменить")));
}

// Each entry has a text to read and, as its data, the port string to return. The current port is
// looked up by that data, so a description or a kept name in the text doesn't matter.
std::optional<std::string> Tfrm_ComPort::Choose(const std::vector<PortInfo>& ports, const std::vector<NetworkPort>& kept,
                                                const std::string& current) {
  cb_port->clear();
  for (const PortInfo& port : Offered(ports)) {
    QString text = QString::fromStdString(port.name);
    if (!port.description.empty()) text += " — " + QString::fromStdString(port.description);
    cb_port->addItem(text, QString::fromStdString(port.name));
  }
  for (const NetworkPort& port : kept) {
    const QString endpoint = QString::fromStdString(port.endpoint);
    cb_port->addItem(port.name.empty() ? endpoint : QString::fromStdString(port.name) + " — " + endpoint, endpoint);
  }
  // These two return their constants, so the caller has to tell kNewNetworkPort from the name of a
  // port.
  cb_port->addItem(Tr(kSimulatorPort), QString(kSimulatorPort));
  cb_port->addItem(Tr("Сетевой порт..."), QString(kNewNetworkPort));
  const int at = cb_port->findData(QString::fromStdString(current));
  if (at >= 0) {
    cb_port->setCurrentIndex(at);
  } else {
    // A current port that isn't listed, such as a path typed earlier, is shown as typed text.
    cb_port->setEditText(QString::fromStdString(current));
  }
  if (exec() != QDialog::Accepted) return std::nullopt;
  // A listed entry stands for its port; anything else is a typed path.
  const int index = cb_port->findText(cb_port->currentText());
  const QString name = index >= 0 ? cb_port->itemData(index).toString() : cb_port->currentText().trimmed();
  // A blank name counts as a cancel.
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

Tfrm_editbox::Tfrm_editbox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Создать почтовый ящик"));
  label = new QLabel(Tr("Номер владельца ящика"), this);
  edit = new QLineEdit(this);
  label->setBuddy(edit);
  // Wide enough for a sentence to be spoken.
  edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 70);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addWidget(OkCancel(this, Tr("Отмена")));
}

// Cancel gives nothing, while OK on an empty edit gives an empty string, so callers can tell the
// two apart. The text is trimmed at both ends, secret or not.
std::optional<std::string> Tfrm_editbox::Ask(const QString& caption, const QString& labelText, const QString& text,
                                             bool secret) {
  setWindowTitle(caption);
  label->setText(labelText);
  edit->setText(text);
  // Set on each call in both directions, or a plain question after a secret one would still hide
  // its text.
  edit->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
  edit->setFocus();
  // The offered text is selected, so typing replaces it and Enter accepts it.
  edit->selectAll();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return edit->text().trimmed().toStdString();
}

Tfrm_about::Tfrm_about(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("О программе"));
  auto* picture = new QLabel(this);
  picture->setPixmap(ProgramIcon().pixmap(32, 32));
  auto* name = new QLabel("<b>ZRconfig</b>", this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  layout->addWidget(name, 0, Qt::AlignHCenter);
  // One side must be a QString for the plus to join the texts.
  layout->addWidget(new QLabel(QString(Tr("Версия ")) + kVersion, this), 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(QString(Tr("Сборка ")) + kCommit, this), 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(Tr("Конфигуратор для автосекретарей серии ZR44XX"), this), 0, Qt::AlignHCenter);
  layout->addWidget(buttons);
}

}  // namespace zr::ui
