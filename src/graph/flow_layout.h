// Graphviz's dot layout and renderers, called in process: where the nodes and edges of a
// DOT graph go, and the graph as an SVG, PDF or PNG file. From one thread at a time.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zr {

// In points (1/72 inch), y growing downwards, the origin at the top left of the graph.
struct LaidNode {
  std::string id;
  double x = 0, y = 0;  // the centre
  double width = 0, height = 0;
};

struct LaidEdge {
  std::string tail, head;
  std::vector<std::pair<double, double>> points;  // a B-spline: 1 + 3n control points
  std::string label;                              // empty when it has none
  double labelX = 0, labelY = 0;
  bool dashed = false;
};

struct GraphLayout {
  double width = 0, height = 0;
  std::vector<LaidNode> nodes;
  std::vector<LaidEdge> edges;
  std::string error;  // why there is no layout; empty when there is
};

GraphLayout LayOutDot(const std::string& dot);

// The graph drawn as `format` ("svg", "pdf" or "png") into `bytes`; why not, or empty.
std::string RenderDot(const std::string& dot, const std::string& format, std::string& bytes);

}  // namespace zr
