// The fleet's report: a table of every unit (status, drift, clock skew, free room, firmware,
// backup age) and each unit's last message, as HTML or an A4 PDF like the base report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fleet/fleet_status.h"
#include "report_file.h"

namespace zr {

std::string FleetReportHtml(const std::string& inventoryName, const std::vector<UnitStatusRow>& rows,
                            const std::string& now);

// Writes the report into `out` atomically; empty, or why not.
std::string WriteFleetReport(const std::string& inventoryName, const std::vector<UnitStatusRow>& rows,
                             const std::string& now, const std::filesystem::path& out, ReportFormat format);

}  // namespace zr
