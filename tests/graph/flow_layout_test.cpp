// The call flow's layout reads the same in every locale: the window runs under the user's,
// where a decimal comma once put every node at a whole inch and gave it no size.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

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
  const std::string rendered = RenderDot(kDot, "svg", bytes);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Text(russian), Text(classic));
  EXPECT_TRUE(rendered.empty()) << rendered;
  EXPECT_NE(bytes.find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace zr
