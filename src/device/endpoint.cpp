/*
 * Translates between the written address of a serial server and its parsed form, with one table of
 * prefixes serving both directions. Parsing matches the prefix, splits host from port, then checks
 * each, and the first failure ends it with a message quoting the address as written. Printing puts
 * back the brackets that parsing took off. Nothing here touches the network.
 */
#include "endpoint.h"

#include <algorithm>

#include <charconv>

#include "i18n/tr.h"

namespace zr {

namespace {

struct Scheme {
  std::string_view prefix;
  EndpointKind kind;
};

// A new kind needs its row here: without one it can't be parsed, and EndpointName prints it with
// an empty prefix.
constexpr Scheme kSchemes[] = {
    {"tcp://", EndpointKind::Raw}, {"rfc2217://", EndpointKind::Rfc2217}, {"tls://", EndpointKind::Tls}};

}  // namespace

bool IsEndpointName(std::string_view name) { return name.find("://") != std::string_view::npos; }

std::optional<Endpoint> ParseEndpoint(std::string_view name, std::string& error) {
  const std::string written(name);
  for (const Scheme& scheme : kSchemes) {
    if (!name.starts_with(scheme.prefix)) continue;
    std::string_view rest = name.substr(scheme.prefix.size());
    Endpoint endpoint;
    endpoint.kind = scheme.kind;
    size_t colon;
    if (rest.starts_with('[')) {  // an IPv6 address
      const size_t close = rest.find(']');
      if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
        error = Tr("Адрес ") + written + Tr(": после адреса IPv6 в скобках нужен порт, например tcp://[::1]:3000");
        return std::nullopt;
      }
      // For "[::1]:3000" `close` is 4, so the host is "::1" and `colon` is 5.
      endpoint.host = std::string(rest.substr(1, close - 1));
      colon = close + 1;
    } else {
      // The last colon splits, so an unbracketed "::1:3000" gives the host "::1", which the colon
      // test below refuses.
      colon = rest.rfind(':');
      if (colon == std::string_view::npos) {
        error = Tr("Адрес ") + written + Tr(": нужен порт, например tcp://192.168.1.20:3000");
        return std::nullopt;
      }
      endpoint.host = std::string(rest.substr(0, colon));
    }
    // A name or an address, nothing that would read differently when printed back: an
    // IPv6 address only in its brackets, and no bracket, blank or control character.
    const bool bracketed = rest.starts_with('[');
    const bool oddHost = std::any_of(endpoint.host.begin(), endpoint.host.end(), [&](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u <= 0x20 || u == 0x7F || c == '[' || c == ']' || c == '/' || c == '@' || (c == ':' && !bracketed);
    });
    if (oddHost || (bracketed && endpoint.host.find(':') == std::string::npos)) {
      error = Tr("Адрес ") + written + Tr(": нужны имя или адрес узла и порт от 1 до 65535");
      return std::nullopt;
    }
    const std::string_view digits = rest.substr(colon + 1);
    // Wider than the port field, so that 65537 is refused rather than cut to 1.
    unsigned port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (endpoint.host.empty() || digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || port == 0 ||
        port > 65535) {
      error = Tr("Адрес ") + written + Tr(": нужны имя или адрес узла и порт от 1 до 65535");
      return std::nullopt;
    }
    endpoint.port = static_cast<uint16_t>(port);
    return endpoint;
  }
  error = Tr("Адрес ") + written + Tr(": известны виды tcp://, rfc2217:// и tls://");
  return std::nullopt;
}

std::string EndpointName(const Endpoint& endpoint) {
  std::string_view prefix;
  for (const Scheme& scheme : kSchemes) {
    if (scheme.kind == endpoint.kind) prefix = scheme.prefix;
  }
  const bool v6 = endpoint.host.find(':') != std::string::npos;
  return std::string(prefix) + (v6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + std::to_string(endpoint.port);
}

}  // namespace zr
