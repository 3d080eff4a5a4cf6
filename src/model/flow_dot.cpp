#include "flow_dot.h"
#include "i18n/tr.h"

#include <cstdio>
#include <map>
#include <set>

namespace zr {

namespace {

// A DOT string: quotes and backslashes escaped, lines as "\n", and "&" as "&amp;":
// Graphviz reads entities in labels, so a user's "&#1;" would reach the SVG as a
// character XML forbids, and "R&amp;D" would be drawn "R&D".
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '&') {
      out += "&amp;";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

const char* Shape(FlowKind kind) {
  switch (kind) {
    case FlowKind::Port: return "cds";
    case FlowKind::Timetable: return "tab";
    case FlowKind::Profile: return "folder";
    case FlowKind::Menu: return "box";
    case FlowKind::End: return "ellipse";
  }
  return "box";
}

}  // namespace

const char* FlowFill(Level level) {
  switch (level) {
    case Level::Error: return "#f4c7c3";
    case Level::Warning: return "#fce8b2";
    case Level::Note: return "#dbe9f7";
  }
  return "#ffffff";
}

namespace {

// The messages a menu plays: "язык 1: hello.wav, 3.2 с" for each language's message.
std::string MenuMessages(ZR_BASE& base, const ZR_TABLE& menu, const MessageFolderView& folder,
                         const std::set<int>& languages) {
  std::string lines;
  for (int language : languages) {
    const ZR_RECORD* field = menu.FindField("MsgLng" + std::to_string(language));
    const ZR_TABLE* message = field ? EntryOf(base, "MSGTABLES", field->type->GetValueInt()) : nullptr;
    if (!message) continue;
    const std::string file = message->FindField(SoundFieldKey(*message))->GetValue();
    std::string line = Tr("язык ") + std::to_string(language) + ": " + (file == "-" ? Tr("нет файла") : file);
    if (file != "-") {
      if (const std::optional<uint64_t> bytes = folder.UnitBytes({SoundFolderName(*message), file})) {
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), Tr(", %.1f с"), static_cast<double>(*bytes) / 4000.0);
        line += seconds;
      }
    }
    lines += "\n" + line;
  }
  return lines;
}

}  // namespace

std::vector<std::string> FlowLabels(ZR_BASE& base, const CallFlow& flow, const MessageFolderView& folder) {
  std::map<int, std::set<int>> languages;  // by menu number
  for (const MenuVisit& visit : flow.visits) languages[visit.menu].insert(visit.language);
  std::vector<std::string> labels;
  for (const FlowNode& node : flow.nodes) {
    labels.push_back(node.label);
    if (node.kind == FlowKind::Menu && node.table) labels.back() += MenuMessages(base, *node.table, folder, languages[node.number]);
  }
  return labels;
}

std::vector<std::optional<Level>> FlowMarks(const CallFlow& flow, const std::vector<Finding>& findings) {
  std::map<const ZR_TABLE*, Level> worst;
  for (const Finding& f : findings) {
    auto [it, added] = worst.emplace(f.table, f.level);
    if (!added && f.level < it->second) it->second = f.level;
  }
  std::vector<std::optional<Level>> marks;
  for (const FlowNode& node : flow.nodes) {
    auto it = node.table ? worst.find(node.table) : worst.end();
    marks.push_back(it == worst.end() ? std::nullopt : std::optional<Level>(it->second));
  }
  return marks;
}

std::string FlowDot(ZR_BASE& base, const CallFlow& flow, const std::vector<Finding>& findings,
                    const MessageFolderView& folder) {
  const std::vector<std::string> labels = FlowLabels(base, flow, folder);
  const std::vector<std::optional<Level>> marks = FlowMarks(flow, findings);
  // A large graph is laid out with straight edges and fewer ordering passes: curved
  // routing of a thousand edges takes Graphviz seconds.
  constexpr size_t kLargeGraph = 200;
  std::string dot = "digraph callflow {\n  rankdir=LR;\n";
  if (flow.edges.size() > kLargeGraph) dot += "  splines=line; newrank=true; mclimit=0.1; nslimit=1; nslimit1=1;\n";
  dot +=
      "  node [fontname=\"DejaVu Sans\", fontsize=10, style=filled, fillcolor=white];\n"
      "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
  for (size_t i = 0; i < flow.nodes.size(); ++i) {
    dot += "  n" + std::to_string(i) + " [shape=" + Shape(flow.nodes[i].kind) + ", label=" + Quote(labels[i]);
    if (marks[i]) dot += std::string(", fillcolor=\"") + FlowFill(*marks[i]) + "\"";
    dot += "];\n";
  }
  for (const FlowEdge& edge : flow.edges) {
    dot += "  n" + std::to_string(edge.from) + " -> n" + std::to_string(edge.to);
    std::string attributes;
    // Graphviz 2.43 frees a labelled edge that does not rank twice (and aborts): those
    // carry their label as an external one.
    if (!edge.label.empty()) attributes += std::string(edge.first ? "label=" : "xlabel=") + Quote(edge.label);
    if (edge.errorHandling) attributes += std::string(attributes.empty() ? "" : ", ") + "style=dashed";
    if (!edge.first) attributes += std::string(attributes.empty() ? "" : ", ") + "constraint=false";
    if (!attributes.empty()) dot += " [" + attributes + "]";
    dot += ";\n";
  }
  return dot + "}\n";
}

int FlowNodeIndex(const std::string& id) {
  if (id.size() < 2 || id[0] != 'n' || id.size() > 10) return -1;
  int n = 0;
  for (size_t i = 1; i < id.size(); ++i) {
    if (id[i] < '0' || id[i] > '9') return -1;
    n = n * 10 + (id[i] - '0');
  }
  return n;
}

}  // namespace zr
