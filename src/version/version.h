// The program's version (the project's, from CMake) and the commit it was built from.
#pragma once

#include <string>

namespace zr {

extern const char* const kVersion;  // "1.3.4"
extern const char* const kCommit;   // 12 hex digits, "-modified" after them when the sources differed; "unknown"

// "PROGRAM 1.3.4 (commit 0123456789ab)": what --version prints.
std::string VersionLine(const std::string& program);

}  // namespace zr
