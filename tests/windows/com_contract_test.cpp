// The transport and port opener contracts against the Win32 COM port, under Wine: two
// COM ports that com_contract_test.sh links to the two ends of a socat pseudo-terminal
// pair, named in ZR_COM_NEAR and ZR_COM_FAR.
#include <cstdlib>

#include "device/win32/serial_port.h"
#include "port_opener_contract.h"
#include "transport_contract.h"

#include <windows.h>
// windows.h's old pointer qualifiers, not this file's ends of a line.
#undef near
#undef far

namespace zr {
namespace {

using test::Kind;
using test::Line;
using test::OpenerKind;
using test::PortOpenerContract;
using test::TransportContract;

std::unique_ptr<Win32SerialTransport> OpenNamedBy(const char* variable) {
  const char* name = std::getenv(variable);
  if (!name) {
    ADD_FAILURE() << variable << " names no COM port: run com_contract_test.sh";
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Win32SerialTransport> port = Win32SerialTransport::Open(name, &error);
  if (!port) ADD_FAILURE() << name << ": " << error;
  return port;
}

const Kind kKinds[] = {
    {"win32_com",
     [] {
       std::unique_ptr<Win32SerialTransport> near = OpenNamedBy("ZR_COM_NEAR");
       std::unique_ptr<Win32SerialTransport> far = OpenNamedBy("ZR_COM_FAR");
       if (!near || !far) return Line{};
       Win32SerialTransport* program = near.get();
       return Line{std::move(near), std::move(far), [program] { return static_cast<int>(program->Waiting()); }, {}};
     }},
};

INSTANTIATE_TEST_SUITE_P(Win32, TransportContract, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// Wine's own export: Windows keeps a COM port to the one who opened it, Wine does not.
bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

const OpenerKind kOpeners[] = {
    {"win32_com", [] { return std::make_unique<Win32PortOpener>(); }, "COM199",
     [] {
       const char* name = std::getenv("ZR_COM_NEAR");
       return std::string(name ? name : "");
     },
     !UnderWine()},
};

INSTANTIATE_TEST_SUITE_P(Win32, PortOpenerContract, ::testing::ValuesIn(kOpeners),
                         [](const ::testing::TestParamInfo<OpenerKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr
