// The call flow's layout reads the same in every locale: the window runs under the user's,
// where a decimal comma once put every node at a whole inch and gave it no size. Its
// drawing has what Graphviz draws.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <map>

#include "graph/flow_layout.h"
#include "locale_env.h"

namespace zr {
namespace {

constexpr const char* kDot =
    "digraph flow { rankdir=LR; node [fontname=\"DejaVu Sans\", fontsize=10];\n"
    "  n0 [shape=ellipse, label=\"порт 1\"]; n1 [shape=ellipse, label=\"порт 2\"];\n"
    "  n2 [shape=box, label=\"расписание 0\"]; n3 [shape=box, label=\"профиль 0 : Day\"];\n"
    "  n0 -> n2; n1 -> n2; n2 -> n3 [label=\"день\"]; }\n";

std::string Text(const GraphLayout& layout) {
  std::string text = std::to_string(static_cast<int>(layout.width * 100)) + " " + std::to_string(static_cast<int>(layout.height * 100));
  for (const LaidNode& node : layout.nodes) {
    text += " " + node.id + ":" + std::to_string(static_cast<int>(node.x * 100)) + "," + std::to_string(static_cast<int>(node.y * 100)) + "," +
            std::to_string(static_cast<int>(node.width * 100)) + "," + std::to_string(static_cast<int>(node.height * 100));
  }
  for (const LaidEdge& edge : layout.edges) {
    for (const auto& [x, y] : edge.points) text += " " + std::to_string(static_cast<int>(x * 100)) + "," + std::to_string(static_cast<int>(y * 100));
    text += " '" + edge.label + "'@" + std::to_string(static_cast<int>(edge.labelX * 100));
  }
  return text;
}

TEST(FlowLayout, IsTheSameUnderARussianLocaleAsUnderC) {
  const GraphLayout classic = LayOutDot(kDot);
  ASSERT_TRUE(classic.error.empty()) << classic.error;
  ASSERT_EQ(classic.nodes.size(), 4u);
  // Two ports one above the other, each of a node's size, not at one place.
  EXPECT_GT(classic.nodes[0].width, 30);
  EXPECT_GT(std::abs(classic.nodes[0].y - classic.nodes[1].y), classic.nodes[0].height);

  // A Russian locale of the test's own (none need be installed).
  const auto made = test::UnderLocale("ru_RU", "/bin/true", {});
  ::setenv("LOCPATH", made[0].substr(std::string("LOCPATH=").size()).c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr);
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  const GraphLayout russian = LayOutDot(kDot);
  std::string bytes;
  const std::string rendered = SvgOfDot(kDot, bytes);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Text(russian), Text(classic));
  EXPECT_TRUE(rendered.empty()) << rendered;
  EXPECT_NE(bytes.find("<svg"), std::string::npos);
}

// The steps a painter follows to draw the graph as Graphviz does: its colours, shapes,
// styles and texts, with y growing downwards inside the graph's box.
TEST(FlowLayout, TheDrawingHasTheGraphsColoursShapesAndTextsTopDown) {
  const GraphDrawing drawing = DrawingOfDot(
      "digraph g { node [fontname=\"DejaVu Sans\", fontsize=10, style=filled, fillcolor=white];\n"
      "  a [shape=box, label=\"порт 1\", fillcolor=\"#f4c7c3\"]; b [shape=ellipse, label=\"меню 0\"];\n"
      "  a -> b [label=\"день\", style=dashed]; }\n");
  ASSERT_TRUE(drawing.error.empty()) << drawing.error;
  ASSERT_GT(drawing.width, 20);
  ASSERT_GT(drawing.height, 40);
  std::map<std::string, double> textY;
  bool marked = false, dashed = false, curve = false, ellipse = false;
  std::string fill;
  for (const DrawStep& step : drawing.steps) {
    const size_t placed = step.kind == DrawStep::Kind::Ellipse ? 1 : step.points.size();  // then its radii
    for (size_t i = 0; i < placed; ++i) {
      const auto [x, y] = step.points[i];
      EXPECT_TRUE(x >= -1 && x <= drawing.width + 1 && y >= -1 && y <= drawing.height + 1) << x << "," << y;
    }
    if (step.kind == DrawStep::Kind::FillColour) fill = step.text;
    if (step.kind == DrawStep::Kind::Polygon && step.filled && fill == "#f4c7c3") marked = step.points.size() >= 4;
    if (step.kind == DrawStep::Kind::Ellipse && step.filled) ellipse = true;
    if (step.kind == DrawStep::Kind::Style && step.text == "dashed") dashed = true;
    if (step.kind == DrawStep::Kind::Bezier && !step.filled) curve = (step.points.size() - 1) % 3 == 0;
    if (step.kind == DrawStep::Kind::Text) textY[step.text] = step.points[0].second;
  }
  EXPECT_TRUE(marked && ellipse && dashed && curve);
  ASSERT_EQ(textY.size(), 3u);
  // The tail is above its head, the edge's label between them.
  EXPECT_LT(textY["порт 1"], textY["день"]);
  EXPECT_LT(textY["день"], textY["меню 0"]);
  EXPECT_FALSE(DrawingOfDot("digraph { a -> }").error.empty());
}

}  // namespace
}  // namespace zr
