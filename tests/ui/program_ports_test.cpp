// The simulated unit as a port of the program.
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "ui/program_ports.h"

namespace zr {
namespace {

using namespace std::chrono_literals;

// A line to the simulated unit keeps its unit while it is open, whatever type was chosen
// since: a power cycle under another type makes a new unit for the next line, and the
// open one is still served (it was served by a unit already gone, found by the window walk).
TEST(ProgramPorts, AnOpenLineKeepsItsSimulatedUnitWhenTheTypeChanges) {
  test::TempDir dir;
  ui::ProgramPorts ports(dir.path());
  ports.simulatorChosen = true;
  std::unique_ptr<Transport> line = ports.Open(ui::kSimulatorPort);
  ASSERT_NE(line, nullptr);
  ports.SetSimulatorType(28);
  ports.PowerCycleSimulator();
  EXPECT_EQ(ports.simulator().base().Type().configId, 28);
  ASSERT_TRUE(line->Write("\r"));
  std::string said;
  for (int i = 0; i < 50 && said.find("Password: ") == std::string::npos; ++i) line->ReadSome(said, 100ms);
  EXPECT_NE(said.find("Password: "), std::string::npos) << said;
  line->Close();
}

}  // namespace
}  // namespace zr
