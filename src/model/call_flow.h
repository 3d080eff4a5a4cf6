// The call flow of a base: from each port through its timetable and profiles to every
// menu a caller can reach, and what each event of a menu sets off. The consistency
// check follows it, and the call-flow view draws it; a walked call moves along its edges.
#pragma once

#include <string>
#include <vector>

#include "base.h"
#include "call_rules.h"

namespace zr {

enum class FlowKind { Port, Timetable, Profile, Menu, End };

struct FlowNode {
  FlowKind kind;
  ZR_TABLE* table = nullptr;  // none for a port and for an end
  int number = 0;             // of the port, timetable, profile or menu
  std::string label;          // "порт 1", the table's label, "разъединение", ...
};

struct FlowEdge {
  int from = 0, to = 0;  // node indexes
  std::string label;     // the events, "1, 2, таймаут", or "день", "старт", ...
  bool errorHandling = false;
  // The first way into its head: only these rank the layout, so that the many ways
  // back into menus met before do not stretch it.
  bool first = true;
};

// An action that some caller can set off, where it is stored (a menu's own field, or the
// profile's when the menu defers to it), with the menu and profile in force; menu -1
// for a profile's PBX-command action.
struct ActionSite {
  ZR_RECORD* field;
  int menu, profile, language;
};

struct CallFlow {
  std::vector<FlowNode> nodes;
  std::vector<FlowEdge> edges;
  std::vector<MenuVisit> visits;
  std::vector<ActionSite> actions;
  std::vector<int> timetables, profiles;  // reached, in the order met
};

// The flow from port `port` (1..), or from every port when it is 0. Ends with the same
// label are one node; the edges between two nodes are one edge with its labels joined.
CallFlow TraceCallFlow(ZR_BASE& base, int port = 0);

// The keys of the event actions of a menu, and of a profile's defaults for them: the
// time-out, digits 1..9 and 0, "*", "#" and fax.
const std::vector<std::string>& MenuEventKeys();
// The error-handling menus of a profile; a menu may override the first six.
const std::vector<std::string>& ProfileErrorMenuKeys();
inline constexpr size_t kMenuErrorMenuCount = 6;

}  // namespace zr
