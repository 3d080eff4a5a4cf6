// The call flow as a Graphviz DOT graph: what the flow view lays out and draws, and what
// zrtool flow prints or renders. Node ids are "n" and the node's index in the flow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "call_flow.h"
#include "consistency.h"

namespace zr {

// What each node says: its label, and for a menu the files of the messages it plays
// (with their length on the unit, when `folder` knows it), one a line.
std::vector<std::string> FlowLabels(ZR_BASE& base, const CallFlow& flow, const MessageFolderView& folder);
// The worst finding of each node's table, if any.
std::vector<std::optional<Level>> FlowMarks(const CallFlow& flow, const std::vector<Finding>& findings);
// A background colour per level ("#rrggbb"), as the graph and the view paint nodes.
const char* FlowFill(Level level);

std::string FlowDot(ZR_BASE& base, const CallFlow& flow, const std::vector<Finding>& findings,
                    const MessageFolderView& folder);

// The node index of an id "nN"; -1 for any other text.
int FlowNodeIndex(const std::string& id);

}  // namespace zr
