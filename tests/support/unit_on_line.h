// A simulated unit on a line the programs open, by its serial number: zr-sim on a
// pseudo-terminal of its own; in the Windows build, which cannot start the Linux zr-sim
// itself, one of the units its script started behind Wine COM ports, named in
// ZR_TEST_UNITS ("4400777=COM31 9999=COM32").
#pragma once

#include <string>

#ifdef _WIN32
#include <cstdlib>
#include <sstream>

namespace zr::test {

class UnitOnLine {
 public:
  explicit UnitOnLine(const std::string& serial) {
    const char* units = std::getenv("ZR_TEST_UNITS");
    std::istringstream list(units ? units : "");
    for (std::string entry; list >> entry;) {
      if (entry.rfind(serial + "=", 0) == 0) line_ = entry.substr(serial.size() + 1);
    }
  }
  const std::string& line() const { return line_; }  // empty when the script started none

 private:
  std::string line_;
};

}  // namespace zr::test
#else
#include "sim_process.h"

namespace zr::test {

class UnitOnLine : public SimProcess {
 public:
  explicit UnitOnLine(const std::string& serial) : SimProcess({"--serial", serial}) {}
  const std::string& line() const { return pty(); }
};

}  // namespace zr::test
#endif
