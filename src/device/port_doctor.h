// Why a serial port cannot be opened, and what to do about it, asked of the system
// itself: most failures to reach a unit are not the unit but rights, another program
// holding the port, or an adapter that is not there.
#pragma once

#include <string>
#include <vector>

#include "connection.h"

namespace zr {

enum class PortProblem { None, Missing, NotSerial, Denied, Busy, Other };

struct PortDiagnosis {
  PortProblem problem = PortProblem::None;
  std::string text;  // in Russian, with what to do; empty when nothing stands in the way
};

// Looks at `path` as opening it would: missing (the ports `present` are named), not a
// terminal device, no rights (the owning group and the command to join it), held by
// another program (named when the system says who).
PortDiagnosis DiagnosePort(const std::string& path, const std::vector<PortInfo>& present);

// The words for a port that is not there (naming the ports `present`) and for one another
// program holds (`who`, when the system says).
PortDiagnosis MissingPort(const std::string& path, const std::vector<PortInfo>& present);
PortDiagnosis BusyPort(const std::string& path, const std::string& who);

}  // namespace zr
