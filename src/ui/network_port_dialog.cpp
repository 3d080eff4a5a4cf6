/*
 * Lets the user enter a network serial port and hands it back as an endpoint string with a name
 * and a CA file. Ask splits the starting endpoint into the fields and runs the dialog. OK leads to
 * accept(), which checks the fields, puts them together into result_ and closes only if nothing is
 * wrong; Ask then returns result_. The combo box index is used directly as an index into kKinds,
 * so the two must keep the same order.
 */
#include "network_port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "device/endpoint.h"
#include "i18n/tr.h"
#include "ok_cancel.h"

namespace zr::ui {

namespace {

struct Kind {
  EndpointKind kind;
  const char* caption;
};

// The order here is the order in the combo box. A new kind needs only a row, since filling,
// preselecting and reading back all go through this table.
constexpr Kind kKinds[] = {
    {EndpointKind::Raw, TrLater("TCP: байты как есть (tcp://)")},
    {EndpointKind::Rfc2217, TrLater("RFC 2217: telnet с управлением портом (rfc2217://)")},
    {EndpointKind::Tls, TrLater("TLS: байты в шифрованном канале (tls://)")},
};

}  // namespace

Tfrm_NetworkPort::Tfrm_NetworkPort(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Tr("Сетевой порт"));
  ed_name = new QLineEdit(this);
  ed_name->setToolTip(Tr("Как показывать порт в списке, например «Склад, Тверская 12»; можно не указывать"));
  ed_host = new QLineEdit(this);
  ed_host->setToolTip(Tr("Имя или адрес сервера последовательного порта, например 192.168.1.20 или site-12"));
  sp_port = new QSpinBox(this);
  // Leaves out 0 and ends at 65535, so the cast to uint16_t in accept() loses nothing.
  sp_port->setRange(1, 65535);
  sp_port->setValue(3000);
  sp_port->setToolTip(Tr("Порт TCP, на котором сервер отдаёт последовательный порт устройства"));
  cb_kind = new QComboBox(this);
  for (const Kind& kind : kKinds) cb_kind->addItem(Tr(kind.caption));
  cb_kind->setToolTip(Tr("Как сервер отдаёт порт: как есть, по telnet с RFC 2217 или в TLS"));
  ed_ca = new QLineEdit(this);
  ed_ca->setToolTip(Tr("Сертификат (PEM) удостоверяющего центра, выдавшего сертификат сервера; пусто — системное хранилище"));
  bt_ca = new QPushButton(Tr("Обзор..."), this);
  bt_ca->setToolTip(Tr("Выбрать файл сертификата удостоверяющего центра"));
  bt_ca->setAutoDefault(false);
  connect(bt_ca, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, Tr("Удостоверяющий центр"), ed_ca->text(),
                                                      Tr("Сертификаты (*.pem *.crt);;Все файлы (*)"));
    // A cancelled file dialog returns an empty string; the path already entered then stays.
    if (!file.isEmpty()) ed_ca->setText(file);
  });
  auto tlsOnly = [this] {
    const bool tls = kKinds[cb_kind->currentIndex()].kind == EndpointKind::Tls;
    ed_ca->setEnabled(tls);
    bt_ca->setEnabled(tls);
  };
  connect(cb_kind, &QComboBox::currentIndexChanged, this, tlsOnly);
  // The first item became current before the signal was connected, so the CA fields need this one
  // direct call to match it.
  tlsOnly();

  auto* form = new QFormLayout();
  // Adds a captioned row. The label's buddy makes the letter after "&" jump to the field; where
  // `with` is given, that layout goes into the row, but the buddy is still the field inside it.
  auto row = [&](const char* caption, QWidget* field, QLayout* with = nullptr) {
    auto* label = new QLabel(Tr(caption), this);
    label->setBuddy(field);
    if (with) {
      form->addRow(label, with);
    } else {
      form->addRow(label, field);
    }
  };
  row(TrLater("&Название:"), ed_name);
  row(TrLater("&Узел:"), ed_host);
  row(TrLater("&Порт:"), sp_port);
  row(TrLater("&Вид:"), cb_kind);
  auto* ca = new QHBoxLayout();
  ca->addWidget(ed_ca, 1);
  ca->addWidget(bt_ca);
  row(TrLater("Удостоверяющий &центр:"), ed_ca, ca);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(OkCancel(this, Tr("Отменить")));
  ed_host->setMinimumWidth(ed_host->fontMetrics().averageCharWidth() * 36);
}

// A start that does not parse is no error: the host is emptied, while port and kind stay as they
// stand, 3000 and the first kind in a new dialog. The parser's message is dropped, as the user has
// entered nothing yet.
std::optional<NetworkPort> Tfrm_NetworkPort::Ask(const NetworkPort& start) {
  std::string ignored;
  const std::optional<Endpoint> endpoint = ParseEndpoint(start.endpoint, ignored);
  ed_name->setText(QString::fromStdString(start.name));
  ed_host->setText(endpoint ? QString::fromStdString(endpoint->host) : QString());
  if (endpoint) sp_port->setValue(endpoint->port);
  for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
    if (endpoint && kKinds[i].kind == endpoint->kind) cb_kind->setCurrentIndex(i);
  }
  ed_ca->setText(QString::fromStdString(start.caFile));
  ed_host->setFocus();
  // result_ is read only after Accepted, because accept() fills it just before closing.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return result_;
}

// Overrides the slot that the OK button calls, so a return without QDialog::accept() keeps the
// dialog open. The checks run in order and the first problem found is the one shown.
void Tfrm_NetworkPort::accept() {
  const QString host = ed_host->text().trimmed();
  const bool bracketed = host.startsWith('[') && host.endsWith(']');
  QString problem;
  if (host.isEmpty()) {
    problem = Tr("Укажите узел: имя или адрес сервера последовательного порта.");
  } else if (host.contains(QRegularExpression("[\\s/@]"))) {
    problem = Tr("Узел — это имя или адрес без пробелов, «/» и «@», например 192.168.1.20 или site-12.");
  }
  // Brackets around an IPv6 address are taken off: "[fe80::1]" has 9 characters, so mid(1, 7)
  // gives "fe80::1".
  const Endpoint endpoint{kKinds[cb_kind->currentIndex()].kind, (bracketed ? host.mid(1, host.size() - 2) : host).toStdString(),
                          static_cast<uint16_t>(sp_port->value())};
  const QString ca = ed_ca->text().trimmed();
  const bool tls = endpoint.kind == EndpointKind::Tls;
  // An empty path passes, since it stands for the system's store; for the other kinds the path is
  // not looked at.
  if (problem.isEmpty() && tls && !ca.isEmpty() && !QFileInfo(ca).isFile()) {
    problem = Tr("Файл удостоверяющего центра не найден: ") + ca;
  }
  std::string error;
  // Parses the string that is about to be returned, so that Ask can take it apart again when given
  // it as a start.
  if (problem.isEmpty() && !ParseEndpoint(EndpointName(endpoint), error)) problem = QString::fromStdString(error);
  if (!problem.isEmpty()) {
    QMessageBox::warning(this, windowTitle(), problem);
    return;
  }
  // A CA path left in the disabled field from an earlier choice of TLS is not carried into another
  // kind.
  result_ = {ed_name->text().trimmed().toStdString(), EndpointName(endpoint), tls ? ca.toStdString() : std::string()};
  QDialog::accept();
}

}  // namespace zr::ui
