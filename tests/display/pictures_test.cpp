// What a user sees on the screen, read back from the X server: the main window and every
// editor painted, and the call flow drawn as its scene lays it out (a box or an ellipse
// where each node is, no label over another).
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPushButton>

#include <set>

#include "editor_fixture.h"
#include "ui/flow_window.h"
#include "x_input.h"

namespace zr {
namespace {

// Painted, not blank: the picture holds a good share of pixels unlike its commonest
// colour, in several colours, and is not the black of a screen nothing was drawn on.
void ExpectPainted(const QImage& picture, const std::string& what) {
  ASSERT_FALSE(picture.isNull()) << what;
  std::map<QRgb, int> colours;
  int black = 0;
  for (int y = 0; y < picture.height(); y += 2) {
    for (int x = 0; x < picture.width(); x += 2) {
      const QRgb pixel = picture.pixel(x, y) & 0xffffff;
      ++colours[pixel];
      black += pixel == 0 ? 1 : 0;
    }
  }
  int total = 0, most = 0;
  for (const auto& [colour, count] : colours) {
    total += count;
    most = std::max(most, count);
  }
  EXPECT_LT(black, total / 2) << what << ": mostly black";
  EXPECT_GE(colours.size(), 4u) << what << ": " << colours.size() << " colours";
  EXPECT_GT(total - most, total / 200) << what << ": nearly one colour";
}

class PicturesTest : public test::EditorTest {};

TEST_F(PicturesTest, TheMainWindowAndEveryEditorArePaintedOnTheScreen) {
  Open<QWidget>("SYSPARAM");
  window->resize(1100, 800);
  for (const char* table : {"SYSPARAM", "EXTTABLE", "MSGTABLES", "MsgTable(1)", "TIMETABLE(0)", "PROFILES(0)", "MENU(0)",
                            "MAILBOX(0)", "CLOCK", "DEVICEINFO"}) {
    window->zr_treeview->SelectTable(*Table(table));
    QWidget* editor = window->pnl_editor->currentWidget();
    ASSERT_NE(editor, nullptr) << table;
    // Painted and on the screen: what the X server holds now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 5000));
    QTest::qWait(0);
    QApplication::processEvents();
    ExpectPainted(test::OnScreen(editor), table);
  }
  ExpectPainted(test::OnScreen(window.get()), "the main window");
  ExpectPainted(test::OnScreen(window->zr_treeview), "the tree");
}

// Whether the picture has a dark pixel within `reach` of `at`.
bool DarkNear(const QImage& picture, QPoint at, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (picture.rect().contains(p) && qGray(picture.pixel(p)) < 110) return true;
    }
  }
  return false;
}

TEST_F(PicturesTest, TheCallFlowShowsABoxAtEveryNodeAndNoLabelOverAnother) {
  Open<QWidget>("SYSPARAM");
  // Two profiles with names, menus that lead on: labels side by side and one above another.
  ASSERT_TRUE(Table("PROFILES(0)")->FindField("Desc")->SetValue("'Day'"));
  ASSERT_TRUE(Table("PROFILES(1)")->FindField("Desc")->SetValue("'Night'"));
  ASSERT_TRUE(Table("TIMETABLE(0)")->FindField("NightProfile")->SetValue("1"));
  ASSERT_TRUE(Table("MENU(0)")->FindField("ActionDTMF[1]")->SetValue("100000001"));
  ASSERT_TRUE(Table("MENU(0)")->FindField("ActionDTMF[2]")->SetValue("21214"));
  window->mn_Flow->trigger();
  ui::FlowWindow& flow = *window->frm_flow;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&flow));
  flow.resize(1100, 700);
  flow.bt_fit->click();
  QTest::qWait(0);
  QApplication::processEvents();
  const QImage picture = test::OnScreen(flow.view->viewport());
  ExpectPainted(picture, "the call flow");

  std::vector<std::pair<std::string, QRectF>> labels;
  int nodes = 0;
  for (QGraphicsItem* item : flow.view->scene()->items()) {
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
      labels.push_back({text->text().toStdString(), text->sceneBoundingRect()});
    }
    if (!item->data(0).isValid()) continue;
    ++nodes;
    // The outline at the middle of the node's left and right sides, and of its top.
    const QRectF box = item->sceneBoundingRect();
    const std::string name = flow.flow().nodes[item->data(0).toInt()].label;
    for (const QPointF& side : {QPointF(box.left() + 1, box.center().y()), QPointF(box.right() - 1, box.center().y()),
                                QPointF(box.center().x(), box.top() + 1)}) {
      const QPoint at = flow.view->mapFromScene(side);
      EXPECT_TRUE(DarkNear(picture, at, 2)) << name << ": no outline drawn at " << at.x() << "," << at.y();
    }
  }
  EXPECT_GE(nodes, 6);
  for (size_t i = 0; i < labels.size(); ++i) {
    for (size_t j = i + 1; j < labels.size(); ++j) {
      const QRectF overlap = labels[i].second.intersected(labels[j].second);
      EXPECT_TRUE(overlap.isEmpty() || overlap.width() * overlap.height() < 4)
          << "«" << labels[i].first << "» lies over «" << labels[j].first << "»";
    }
  }
}

}  // namespace
}  // namespace zr
