// The configuration report as a file: HTML with the call flow inside it, or an A4 PDF
// with page numbers laid out by Qt's text document. Needs a QGuiApplication.
#pragma once

#include <filesystem>
#include <string>

#include "model/base.h"
#include "model/consistency.h"

#include <vector>

#include "model/call_scenarios.h"

namespace zr {

enum class ReportFormat { Html, Pdf };

// Writes the report of `base` (named `fileName`, with the test calls kept with it) into
// `out` atomically; empty, or why not.
std::string WriteReport(ZR_BASE& base, const std::string& fileName, const MessageFolderView& folder,
                        const std::vector<CallScenario>& scenarios, const std::filesystem::path& out,
                        ReportFormat format);

// An HTML document (no pictures) as A4 PDF pages.
std::string PdfOfHtml(const std::string& html, const std::string& title);

}  // namespace zr
