// "Схема вызовов": the call flow of one port or of all, laid out by Graphviz and drawn
// here: ports, timetables, profiles, menus with their messages, and where each event
// leads. Zoom with the buttons or Ctrl and the wheel, pan by dragging; a click on a node
// opens its table; findings of the check colour their nodes. Export to SVG, PNG or PDF.
#pragma once

#include <QDialog>
#include <QGraphicsView>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/call_flow.h"
#include "model/call_walk.h"
#include "model/consistency.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zr::ui {

// A view that reports a click (not a drag) on a node by the node's index.
class FlowView : public QGraphicsView {
 public:
  explicit FlowView(QWidget* parent);
  std::function<void(int)> nodeClicked;
  // Clicks at a point of the scene, as the mouse does.
  void ClickAt(const QPointF& scenePoint);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPoint pressed_;
};

class FlowWindow : public QDialog {
 public:
  // What the window needs of the program: the graph of a port (0: all) as DOT text with
  // its flow and labels, the way to a table, and a file name to export to.
  struct Source {
    std::function<CallFlow(int port)> trace;
    std::function<int()> portCount;  // of the base's device type
    std::function<std::string(const CallFlow&)> dot;
    std::function<std::vector<std::string>(const CallFlow&)> labels;
    std::function<std::vector<std::optional<Level>>(const CallFlow&)> marks;
    std::function<void(ZR_TABLE&)> go;
    std::function<std::optional<std::string>()> exportName;
    std::function<void(const std::string&)> showError;
  };

  FlowWindow(QWidget* parent, Source source);
  // Traces, lays out and draws the chosen port again, and shows the window.
  void Show();
  void Redraw();
  void Forget();
  // Writes the graph into a file the user names; its extension chooses the format.
  void Export();
  // Shows port `port` with the path of a walked call lit: its nodes and edges drawn bold.
  void Light(int port, std::vector<CallMove> moves);
  // Whether an edge or node is drawn lit.
  bool Lit(int edge) const { return litEdges_.count(edge) > 0; }
  bool LitNode(int node) const { return litNodes_.count(node) > 0; }
  // The centre of a node in the scene; nullopt when it is not drawn.
  std::optional<QPointF> NodeCentre(int index) const;
  const CallFlow& flow() const { return flow_; }

  QComboBox* cb_port;
  FlowView* view;
  QPushButton *bt_zoomIn, *bt_zoomOut, *bt_fit, *bt_export;
  QLabel* status;

 private:
  Source source_;
  CallFlow flow_;
  std::vector<QPointF> centres_;
  std::vector<CallMove> lit_;
  std::set<int> litEdges_, litNodes_;
};

}  // namespace zr::ui
