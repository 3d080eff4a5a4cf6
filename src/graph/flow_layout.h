// Graphviz's dot layout and renderers, called in process: where the nodes and edges of a
// DOT graph go, the graph as SVG, and the steps that draw it (for a painter of the
// caller's). From one thread at a time.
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

// One step of Graphviz's drawing, in points, y growing downwards from the graph's top left.
struct DrawStep {
  enum class Kind { Ellipse, Polygon, Polyline, Bezier, Text, PenColour, FillColour, Font, Style };
  Kind kind = Kind::Style;
  bool filled = false;                             // an ellipse, polygon or curve
  std::vector<std::pair<double, double>> points;   // an ellipse: its centre, then its radii
  std::string text;                                // the text, colour, font's name or style
  double size = 0;                                 // a font's size; a text's width
  int align = 0;                                   // a text: -1 left, 0 centred, 1 right of its point
};

struct GraphDrawing {
  double width = 0, height = 0;
  std::vector<DrawStep> steps;  // in order: the graph, the edges, the nodes, the labels
  std::string error;            // why there is no drawing; empty when there is
};

// The steps of Graphviz's own drawing of the graph (its "xdot" output): the shapes, colours
// and texts that its SVG has, for a painter that makes PNG or PDF without cairo.
GraphDrawing DrawingOfDot(const std::string& dot);

// The graph drawn by Graphviz as SVG into `bytes`; why not, or empty.
std::string SvgOfDot(const std::string& dot, std::string& bytes);

}  // namespace zr
