// Endpoint names as a user types them or an inventory holds them: what is taken prints
// back as a name that reads as the same endpoint, and prints the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/endpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<zr::Endpoint> endpoint = zr::ParseEndpoint(text, error);
  if (!endpoint) {
    if (error.empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  const std::string name = zr::EndpointName(*endpoint);
  const std::optional<zr::Endpoint> again = zr::ParseEndpoint(name, error);
  if (!again || again->kind != endpoint->kind || again->host != endpoint->host || again->port != endpoint->port) {
    __builtin_trap();
  }
  if (zr::EndpointName(*again) != name) __builtin_trap();
  return 0;
}
