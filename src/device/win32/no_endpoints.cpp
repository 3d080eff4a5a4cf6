// Serial servers on the network are not in the Windows build yet: a name written as one is
// refused with that reason rather than taken for a COM port.
#include "device/endpoint.h"
#include "i18n/tr.h"

namespace zr {

std::unique_ptr<Transport> OpenEndpoint(const std::string& name, std::string& error, const EndpointOptions&) {
  if (ParseEndpoint(name, error)) error = Tr("Порты на сервере в сети (") + name + Tr(") в сборке для Windows не поддерживаются");
  return nullptr;
}

std::unique_ptr<Transport> OpenEndpoint(const Endpoint& endpoint, std::string& error, const EndpointOptions& options) {
  return OpenEndpoint(EndpointName(endpoint), error, options);
}

}  // namespace zr
