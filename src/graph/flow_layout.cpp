#include "flow_layout.h"
#include "i18n/tr.h"
#include "platform/platform.h"

#include <graphviz/gvc.h>
#include <graphviz/xdot.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#ifdef ZR_GRAPHVIZ_STATIC
// A Graphviz linked in loads no plugins: its dot layout and its core renderers are named here.
extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
extern gvplugin_library_t gvplugin_core_LTX_library;
lt_symlist_t lt_preloaded_symbols[] = {{"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
                                       {"gvplugin_core_LTX_library", &gvplugin_core_LTX_library},
                                       {nullptr, nullptr}};
}
#endif

namespace zr {

namespace {

// One context for the whole program, never freed: Graphviz 2.43's text layout keeps a
// pointer to the last font name, which lives in the context's font table, and reads it
// again in the next layout. Graphviz is used from one thread at a time.
GVC_t* Context() {
  static GVC_t* const context = [] {
    // Its warnings (about spline routing of crowded graphs) would only clutter the
    // terminal; errors still end the layout.
    agseterr(AGERR);
#ifdef ZR_GRAPHVIZ_STATIC
    return gvContextPlugins(lt_preloaded_symbols, 0);
#else
    return gvContext();
#endif
  }();
  return context;
}

// The graph read from the DOT text, and its layout, freed in the right order.
class Graph {
 public:
  explicit Graph(const std::string& dot) : context_(Context()) {
    if (context_) graph_ = agmemread(dot.c_str());
  }
  ~Graph() {
    if (graph_ && laidOut_) gvFreeLayout(context_, graph_);
    if (graph_) agclose(graph_);
  }
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // Why the graph cannot be laid out; empty when it is.
  std::string LayOut() {
    if (!context_) return Tr("Graphviz не запускается");
    if (!graph_) return Tr("схема не прочитана");
    if (gvLayout(context_, graph_, "dot") != 0) return Tr("Graphviz не построил схему");
    laidOut_ = true;
    return {};
  }
  GVC_t* context() const { return context_; }
  Agraph_t* graph() const { return graph_; }

 private:
  GVC_t* context_;
  Agraph_t* graph_ = nullptr;
  bool laidOut_ = false;
};

// The words of a line of the "plain" format: blank-separated, a quoted word with "\"".
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i];
      }
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

// Graphviz prints its numbers with the C library; ClassicNumbersHere makes that "1.5" in
// every locale, and the number is read the same way (a comma taken too, come what may).
double Number(std::string word) {
  std::replace(word.begin(), word.end(), ',', '.');
  double value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}


// The steps of one of the xdot renderer's attributes ("_draw_", "_ldraw_", ...) of `object`,
// turned to y downwards from `top`.
void AddSteps(void* object, const char* attribute, double left, double top, std::vector<DrawStep>& steps) {
  char* text = agget(object, const_cast<char*>(attribute));
  if (!text || !*text) return;
  xdot* ops = parseXDot(text);
  if (!ops) return;
  const auto points = [&](const xdot_polyline& line) {
    std::vector<std::pair<double, double>> list;
    for (int i = 0; i < line.cnt; ++i) list.emplace_back(line.pts[i].x - left, top - line.pts[i].y);
    return list;
  };
  for (int i = 0; i < ops->cnt; ++i) {
    const xdot_op& op = ops->ops[i];
    DrawStep step;
    switch (op.kind) {
      case xd_filled_ellipse:
      case xd_unfilled_ellipse:
        step.kind = DrawStep::Kind::Ellipse;
        step.filled = op.kind == xd_filled_ellipse;
        step.points = {{op.u.ellipse.x - left, top - op.u.ellipse.y}, {op.u.ellipse.w, op.u.ellipse.h}};
        break;
      case xd_filled_polygon:
      case xd_unfilled_polygon:
        step.kind = DrawStep::Kind::Polygon;
        step.filled = op.kind == xd_filled_polygon;
        step.points = points(op.u.polygon);
        break;
      case xd_filled_bezier:
      case xd_unfilled_bezier:
        step.kind = DrawStep::Kind::Bezier;
        step.filled = op.kind == xd_filled_bezier;
        step.points = points(op.u.bezier);
        break;
      case xd_polyline:
        step.kind = DrawStep::Kind::Polyline;
        step.points = points(op.u.polyline);
        break;
      case xd_text:
        step.kind = DrawStep::Kind::Text;
        step.points = {{op.u.text.x - left, top - op.u.text.y}};
        step.text = op.u.text.text;
        step.size = op.u.text.width;
        step.align = op.u.text.align == xd_left ? -1 : op.u.text.align == xd_right ? 1 : 0;
        break;
      case xd_pen_color:
      case xd_fill_color:
        step.kind = op.kind == xd_pen_color ? DrawStep::Kind::PenColour : DrawStep::Kind::FillColour;
        step.text = op.u.color;
        break;
      case xd_font:
        step.kind = DrawStep::Kind::Font;
        step.text = op.u.font.name;
        step.size = op.u.font.size;
        break;
      case xd_style:
        step.kind = DrawStep::Kind::Style;
        step.text = op.u.style;
        break;
      default:
        continue;  // images, gradients and font flags: the call flow has none
    }
    steps.push_back(std::move(step));
  }
  freeXDot(ops);
}

void AddGraphSteps(Agraph_t* graph, double left, double top, std::vector<DrawStep>& steps) {
  AddSteps(graph, "_draw_", left, top, steps);
  AddSteps(graph, "_ldraw_", left, top, steps);
  for (Agraph_t* sub = agfstsubg(graph); sub; sub = agnxtsubg(sub)) AddGraphSteps(sub, left, top, steps);
}

}  // namespace

GraphLayout LayOutDot(const std::string& dot) {
  const ClassicNumbersHere classic;  // the DOT text's numbers and the layout's
  GraphLayout layout;
  Graph graph(dot);
  layout.error = graph.LayOut();
  if (!layout.error.empty()) return layout;
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(graph.context(), graph.graph(), "plain", &data, &length) != 0 || !data) {
    layout.error = Tr("Graphviz не выдал расположение схемы");
    return layout;
  }
  std::istringstream text(std::string(data, length));
  gvFreeRenderData(data);
  constexpr double kPoints = 72.0;
  std::string line;
  while (std::getline(text, line)) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    if (w[0] == "graph" && w.size() >= 4) {
      layout.width = Number(w[2]) * kPoints;
      layout.height = Number(w[3]) * kPoints;
    } else if (w[0] == "node" && w.size() >= 6) {
      layout.nodes.push_back({w[1], Number(w[2]) * kPoints, layout.height - Number(w[3]) * kPoints,
                              Number(w[4]) * kPoints, Number(w[5]) * kPoints});
    } else if (w[0] == "edge" && w.size() >= 4) {
      LaidEdge edge;
      edge.tail = w[1];
      edge.head = w[2];
      const size_t n = static_cast<size_t>(std::atoi(w[3].c_str()));
      size_t at = 4;
      for (size_t i = 0; i < n && at + 1 < w.size(); ++i, at += 2) {
        edge.points.emplace_back(Number(w[at]) * kPoints, layout.height - Number(w[at + 1]) * kPoints);
      }
      // Then "label x y" when it has a label, then style and colour.
      if (w.size() >= at + 5) {
        edge.label = w[at];
        edge.labelX = Number(w[at + 1]) * kPoints;
        edge.labelY = layout.height - Number(w[at + 2]) * kPoints;
        at += 3;
      }
      edge.dashed = at < w.size() && w[at] == "dashed";
      layout.edges.push_back(std::move(edge));
    }
  }
  return layout;
}

GraphDrawing DrawingOfDot(const std::string& dot) {
  const ClassicNumbersHere classic;
  GraphDrawing drawing;
  Graph graph(dot);
  drawing.error = graph.LayOut();
  if (!drawing.error.empty()) return drawing;
  // The xdot renderer leaves its steps in the graph's attributes; its text is not needed.
  char* data = nullptr;
  unsigned int length = 0;
  const int drawn = gvRenderData(graph.context(), graph.graph(), "xdot", &data, &length);
  if (data) gvFreeRenderData(data);
  double left = 0, bottom = 0, right = 0, top = 0;
  const char* box = agget(graph.graph(), const_cast<char*>("bb"));
  if (drawn != 0 || !box || std::sscanf(box, "%lf,%lf,%lf,%lf", &left, &bottom, &right, &top) != 4) {
    drawing.error = Tr("Graphviz не нарисовал схему");
    return drawing;
  }
  drawing.width = right - left;
  drawing.height = top - bottom;
  Agraph_t* g = graph.graph();
  AddGraphSteps(g, left, top, drawing.steps);
  // Edges under the nodes they join, and every label on top.
  for (Agnode_t* node = agfstnode(g); node; node = agnxtnode(g, node)) {
    for (Agedge_t* edge = agfstout(g, node); edge; edge = agnxtout(g, edge)) {
      for (const char* part : {"_draw_", "_tdraw_", "_hdraw_"}) AddSteps(edge, part, left, top, drawing.steps);
    }
  }
  for (Agnode_t* node = agfstnode(g); node; node = agnxtnode(g, node)) {
    for (const char* part : {"_draw_", "_ldraw_"}) AddSteps(node, part, left, top, drawing.steps);
  }
  for (Agnode_t* node = agfstnode(g); node; node = agnxtnode(g, node)) {
    for (Agedge_t* edge = agfstout(g, node); edge; edge = agnxtout(g, edge)) {
      for (const char* part : {"_ldraw_", "_tldraw_", "_hldraw_"}) AddSteps(edge, part, left, top, drawing.steps);
    }
  }
  return drawing;
}

std::string SvgOfDot(const std::string& dot, std::string& bytes) {
  const ClassicNumbersHere classic;
  bytes.clear();
  Graph graph(dot);
  std::string error = graph.LayOut();
  if (!error.empty()) return error;
  // Drawn in memory: a renderer that fails part way (out of memory) gives no bytes
  // or none, and the caller writes the file whole or not at all.
  char* data = nullptr;
  unsigned int length = 0;
  const int drawn = gvRenderData(graph.context(), graph.graph(), "svg", &data, &length);
  if (data) bytes.assign(data, length);
  if (data) gvFreeRenderData(data);
  if (drawn != 0 || bytes.empty()) return Tr("Graphviz не нарисовал схему в формате ") + std::string("svg");
  return {};
}

}  // namespace zr
