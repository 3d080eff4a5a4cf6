/*
 * Opens a port and logs in to the unit behind it. OpenNamed gives the link its transport; Connect
 * then logs in, reads the device info into the base and only after that sets connected_. Opening
 * always closes the previous port first, so one transport at most is held, and DisconnectDevice
 * says goodbye to the unit before closing.
 */
#include "connection.h"

#include "model/base.h"
#include "endpoint.h"
#include "port_doctor.h"

namespace zr {

// A serial number shorter than two characters simply does not match: compare from position 0 is
// valid even on an empty string.
bool IsUnitAdapter(const PortInfo& port) {
  return port.serialNumber.compare(0, 2, "ME") == 0 && port.description == "ZRxxxxUSB";
}

// For USB types the configured port is ignored and the first matching adapter wins; other types
// use the configured name, and an empty one gives nullopt.
std::optional<std::string> SelectPortName(int configId, const std::string& configuredPort,
                                          PortDiscovery& discovery) {
  if (!IsUsbType(configId)) {
    if (configuredPort.empty()) return std::nullopt;
    return configuredPort;
  }
  for (const PortInfo& port : discovery.Ports()) {
    if (IsUnitAdapter(port)) return port.name;
  }
  return std::nullopt;
}

void Connection::ClosePort() {
  // The link lets go of the transport before it is closed and destroyed, so it is not left with a
  // dangling pointer.
  link_.SetTransport(nullptr);
  if (transport_) transport_->Close();
  transport_.reset();
  connected_ = false;
}

bool Connection::OpenPort(int configId, const std::string& configuredPort) {
  ClosePort();
  const auto name = SelectPortName(configId, configuredPort, discovery_);
  if (!name) {
    console_.prompter().Message(Tr(kNotFoundMessage));
    return false;
  }
  return OpenNamed(*name);
}

bool Connection::OpenNamed(const std::string& name, const std::string& failureMessage) {
  ClosePort();
  transport_ = opener_.Open(name);
  if (!transport_) {
    // The user is told which port, what the system said, and what the port itself shows:
    // a wrong name, a port taken by another program and missing rights each say what to do.
    const std::string reason = opener_.LastError();
    // An endpoint's reason is already in the words a diagnosis would use.
    const PortDiagnosis diagnosis = IsEndpointName(name) ? PortDiagnosis{} : DiagnosePort(name, discovery_.Ports());
    // An empty failureMessage keeps this quiet, and the caller learns of the failure only from the
    // result.
    if (!failureMessage.empty()) {
      console_.prompter().Message(Tr(failureMessage) + " " + name + (reason.empty() ? "" : ": " + reason) +
                                  (diagnosis.text.empty() ? "" : "\n" + diagnosis.text));
    }
    return false;
  }
  // Once per endpoint: the password is written to the unit at every login.
  if (transport_->CrossesOpenNetwork() && warnedOpen_.insert(name).second) {
    console_.prompter().Message(
        Tr("Внимание: подключение ") + name +
        Tr(" не шифруется, а адрес лежит вне локальной сети: пароль устройства пройдёт по сети открытым. "
           "Используйте tls:// или туннель ssh (ssh -L 7001:localhost:7001 узел, затем rfc2217://localhost:7001)."));
  }
  link_.SetTransport(transport_.get());
  return true;
}

bool Connection::ConnectDevice(ZR_BASE& base, const std::string& configuredPort) {
  return OpenPort(base.Type().configId, configuredPort) && Connect(base);
}

// Takes the password stored in the base; if the table or the field is missing, an empty one is
// tried.
bool Connection::Connect(ZR_BASE& base) {
  const ZR_TABLE* sysparam = base.TopTable("SYSPARAM");
  const ZR_RECORD* password = sysparam ? sysparam->FindField("Password[1]") : nullptr;
  return Connect(base, password ? password->GetDisplayText() : std::string());
}

bool Connection::Connect(ZR_BASE& base, const std::string& password) {
  // A stop requested earlier must not carry over into this login.
  link_.ClearStop();
  console_.password = password;
  if (RepeatAsked([&] { return console_.Login(); }) != Outcome::Done) return false;
  std::string values;
  if (RepeatAsked([&] { return console_.ReadObject(*base.deviceInfo, values); }, SkipMeans::Repeat) != Outcome::Done) {
    return false;
  }
  base.deviceInfo->ParseValues(values);
  connected_ = true;
  return true;
}

void Connection::DisconnectDevice() {
  if (transport_) {
    // Quit still has to go out after the user stopped a transfer, so the stop is cleared first,
    // and input left from before is dropped.
    link_.ClearStop();
    link_.SetTimeout(100);
    link_.PurgeRead();
    console_.Quit();
  }
  ClosePort();
}

}  // namespace zr
