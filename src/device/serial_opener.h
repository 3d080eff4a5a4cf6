// The opener of a serial line by its name: a device or COM name through `Serial` (the
// system's serial transport, with `static std::unique_ptr<Serial> Open(name, &error)`), or
// a serial server's endpoint ("tcp://HOST:PORT").
#pragma once

#include <memory>
#include <string>

#include "connection.h"
#include "endpoint.h"

namespace zr {

template <typename Serial>
class SerialOpener : public PortOpener {
 public:
  std::unique_ptr<Transport> Open(const std::string& name) override {
    lastError_.clear();
    if (IsEndpointName(name)) return OpenEndpoint(name, lastError_, endpointOptions_);
    return Serial::Open(name, &lastError_);
  }
  std::string LastError() const override { return lastError_; }
  // What an endpoint opened from now on is checked with (the authority of a TLS server).
  void SetEndpointOptions(EndpointOptions options) { endpointOptions_ = std::move(options); }

 private:
  std::string lastError_;
  EndpointOptions endpointOptions_;
};

}  // namespace zr
