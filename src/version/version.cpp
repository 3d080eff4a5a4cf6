/*
 * Joins a program's name, version and commit into one line.
 */
#include "version.h"

namespace zr {

std::string VersionLine(const std::string& program) {
  return program + " " + kVersion + " (commit " + kCommit + ")";
}

}  // namespace zr
