/*
 * Moves the link's bytes over a QSerialPort used blocking, lists the system's ports, and runs a
 * body on a QThread. Open hands out a transport only once the port is open and its five line
 * settings are taken. Write, ReadSome and PurgeRead check again that the port is open, so after
 * Close they fail or do nothing.
 */
#include "serial_port.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QThread>
#include <QSerialPortInfo>

#include "device/endpoint.h"
#include "i18n/tr.h"

namespace zr {

SerialTransport::SerialTransport(std::unique_ptr<QSerialPort> port) : port_(std::move(port)) {}

SerialTransport::~SerialTransport() { Close(); }

std::unique_ptr<SerialTransport> SerialTransport::Open(const std::string& name, std::string* error) {
  auto port = std::make_unique<QSerialPort>();
  port->setPortName(QString::fromStdString(name));
  // Must run while `port` still holds the failure, since the reason is read from it. Returning
  // then destroys the local port, which also closes one that opened but refused a setting.
  auto refused = [&] {
    if (!error) return nullptr;
    *error = port->errorString().toStdString();
    // A device the user may open that still refuses is held: another program, or another
    // connection of this one, has it ("Permission error while locking the device").
    const QString device = QString::fromStdString(name).startsWith('/') ? QString::fromStdString(name)
                                                                         : QSerialPortInfo(port->portName()).systemLocation();
    // PermissionError alone covers both missing rights and a held lock. A device file the user may
    // write rules out the rights, which leaves another holder.
    if (port->error() == QSerialPort::PermissionError && QFileInfo(device).isWritable()) {
      *error = Tr("порт занят другой программой или другим подключением");
    }
    return nullptr;
  };
  if (error) error->clear();
  if (!port->open(QIODevice::ReadWrite)) return refused();
  const bool configured = port->setBaudRate(QSerialPort::Baud38400) && port->setDataBits(QSerialPort::Data8) &&
                          port->setParity(QSerialPort::NoParity) && port->setStopBits(QSerialPort::TwoStop) &&
                          port->setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) return refused();
  // A pseudo-terminal has no modem lines; that is no reason to refuse it.
  port->setDataTerminalReady(false);
  port->setRequestToSend(false);
  // Drops an error the two modem line calls may have left, so it is not taken later for a failure
  // of the line.
  port->clearError();
  return std::unique_ptr<SerialTransport>(new SerialTransport(std::move(port)));
}

bool SerialTransport::Write(std::string_view bytes) {
  if (!port_ || !port_->isOpen()) return false;
  if (port_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) return false;
  // Blocking use: drain the queue before the wait for the answer begins.
  while (port_->bytesToWrite() > 0) {
    // The 2000 ms bound each wait, not the whole write: a long block goes on while bytes keep
    // leaving.
    if (!port_->waitForBytesWritten(2000)) return false;
  }
  return true;
}

bool SerialTransport::ReadSome(std::string& out, std::chrono::milliseconds timeout) {
  if (!port_ || !port_->isOpen()) return false;
  // Bytes already buffered are handed over without waiting.
  if (port_->bytesAvailable() == 0 && !port_->waitForReadyRead(static_cast<int>(timeout.count()))) return false;
  const QByteArray bytes = port_->readAll();
  if (bytes.isEmpty()) return false;
  out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

void SerialTransport::PurgeRead() {
  if (!port_ || !port_->isOpen()) return;
  port_->clear(QSerialPort::Input);
  port_->readAll();
}

void SerialTransport::Close() {
  if (port_ && port_->isOpen()) port_->close();
}

std::vector<PortInfo> SerialPortDiscovery::Ports() {
  std::vector<PortInfo> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    ports.push_back({info.systemLocation().toStdString(), info.serialNumber().toStdString(),
                     info.description().toStdString()});
  }
  return ports;
}

std::function<void()> StartQtThread(std::function<void()> body) {
  QThread* thread = QThread::create(std::move(body));
  thread->start();
  // Call the returned function exactly once: it deletes the thread after the wait, and without it
  // the thread object is never freed.
  return [thread] {
    thread->wait();
    delete thread;
  };
}

}  // namespace zr
