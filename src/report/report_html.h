// The configuration report: a site's base as a document its customer can read — the
// unit and file, the system parameters by page, each timetable's week, the profiles and
// menus callers reach with their actions in words, the mailboxes in use, the message
// files with their lengths, what the consistency check found, and the call flow. In the
// interface language. Passwords are never printed.
#pragma once

#include <string>

#include "model/base.h"
#include "model/call_flow.h"
#include "model/call_scenarios.h"
#include "model/consistency.h"

namespace zr {

struct ReportInput {
  ZR_BASE* base = nullptr;
  std::string fileName;  // as the title names the base
  const MessageFolderView* folder = nullptr;
  // The base's call flow from every port and what the check finds, made once by the caller.
  const CallFlow* flow = nullptr;
  const std::vector<Finding>* findings = nullptr;
  // The test calls kept with the base; their section is left out when there are none.
  const std::vector<CallScenario>* scenarios = nullptr;
  // The call-flow picture's source for <img>; none when empty.
  std::string flowImage;
};

// HTML that Qt's text document lays out as it is (tables, headings, one picture) and that
// any browser shows the same.
std::string ReportHtml(const ReportInput& input);

// "&", "<", ">" and quotes as HTML writes them.
std::string HtmlEscape(const std::string& text);

}  // namespace zr
