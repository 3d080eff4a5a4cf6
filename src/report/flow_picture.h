// The call flow as a picture file: Graphviz lays it out and draws it as SVG itself; PNG and
// PDF are Qt's painting of Graphviz's drawing steps, the same on every system (Graphviz's
// own PNG and PDF need cairo, which the Windows build has not).
#pragma once

#include <string>

namespace zr {

// The graph of the DOT text drawn as `format` ("svg", "png" or "pdf") into `bytes`; why
// not, or empty. PNG and PDF need a QGuiApplication (for the fonts).
std::string DrawFlow(const std::string& dot, const std::string& format, std::string& bytes);

}  // namespace zr
