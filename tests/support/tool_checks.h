// Programs run from a test: a tool that must succeed, and this build's zrtool.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_tool.h"

namespace zr::test {

inline void RunOk(const std::string& program, const std::vector<std::string>& args) {
  const ToolResult r = RunTool(program, args);
  ASSERT_EQ(r.exit, 0) << program << ": " << r.err;
}

#ifdef ZRTOOL_PATH
inline ToolResult Zrtool(const std::vector<std::string>& args) { return RunTool(ZRTOOL_PATH, args); }
#endif

}  // namespace zr::test
