// The call flow as a picture file: Graphviz lays it out and draws it as SVG; Qt makes PNG
// and PDF of that, the same on every system (Graphviz's own PNG and PDF need cairo, which
// the Windows build has not).
#pragma once

#include <string>

namespace zr {

// The graph of the DOT text drawn as `format` ("svg", "png" or "pdf") into `bytes`; why
// not, or empty.
std::string DrawFlow(const std::string& dot, const std::string& format, std::string& bytes);

}  // namespace zr
