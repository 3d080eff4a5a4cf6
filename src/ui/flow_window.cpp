/*
 * Draws a call flow as a graph and turns clicks on it back into tables. Redraw does the main work:
 * it gets the flow, its DOT text, labels and marks from source_, has LayOutDot place them, and
 * adds edges, then nodes, to the scene. A node's index ties the parts together: it addresses
 * flow_.nodes, the labels, the marks and centres_, and is stored on the drawn shape, where
 * FlowView finds it on a click. Light keeps a call's moves in lit_, and each Redraw translates
 * them into edges and nodes of the flow being shown.
 */
#include "flow_window.h"
#include "platform/path_text.h"

#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "storage/file_io.h"
#include "binder.h"
#include "graph/flow_layout.h"
#include "report/flow_picture.h"
#include "model/flow_dot.h"
#include "i18n/tr.h"

namespace zr::ui {

namespace {

constexpr int kNodeIndex = 0;  // the item data that names a node

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont GraphFont(int pixels) {
  // Graphviz measured the text in points; the scene's unit is the point.
  QFont font("DejaVu Sans");
  // A pixel size is one scene unit here; a point size would be scaled by the screen's resolution
  // and no longer fit the laid out boxes.
  font.setPixelSize(pixels);
  return font;
}

// Ports and ends are ellipses; menus get corners of radius 6, the other kinds 2. The caller owns
// the item until it is added to a scene.
QAbstractGraphicsShapeItem* NodeShape(FlowKind kind, const QRectF& box) {
  if (kind == FlowKind::Port || kind == FlowKind::End) return new QGraphicsEllipseItem(box);
  QPainterPath path;
  path.addRoundedRect(box, kind == FlowKind::Menu ? 6 : 2, kind == FlowKind::Menu ? 6 : 2);
  return new QGraphicsPathItem(path);
}

// The spline through Graphviz's control points, and an arrow head past its end. An edge
// whose label Graphviz did not place (an external one) has it at its middle.
// The colour of a walked call's path.
const QColor kLit("#d35400");

// Returns the label's item, if it has one.
QGraphicsSimpleTextItem* DrawEdge(QGraphicsScene& scene, const LaidEdge& edge, const std::string& label, bool lit) {
  if (edge.points.size() < 2) return nullptr;
  QPainterPath path(QPointF(edge.points[0].first, edge.points[0].second));
  // The first point is the start and every further three make one cubic curve. Seven points give
  // curves at i = 1 and i = 4; an incomplete last group is left out.
  for (size_t i = 1; i + 2 < edge.points.size(); i += 3) {
    path.cubicTo(QPointF(edge.points[i].first, edge.points[i].second),
                 QPointF(edge.points[i + 1].first, edge.points[i + 1].second),
                 QPointF(edge.points[i + 2].first, edge.points[i + 2].second));
  }
  QPen pen(lit ? kLit : QColor(Qt::black), lit ? 3 : 1);
  if (edge.dashed) pen.setStyle(Qt::DashLine);
  scene.addPath(path, pen);
  QGraphicsSimpleTextItem* text = nullptr;
  if (!label.empty()) {
    text = scene.addSimpleText(Q(label), GraphFont(9));
    const QPointF at = edge.label.empty() ? path.pointAtPercent(0.5) : QPointF(edge.labelX, edge.labelY);
    text->setPos(at.x() - text->boundingRect().width() / 2, at.y() - text->boundingRect().height() / 2);
  }
  const QPointF end(edge.points.back().first, edge.points.back().second);
  const QPointF before(edge.points[edge.points.size() - 2].first, edge.points[edge.points.size() - 2].second);
  QPointF direction = end - before;
  const double length = std::hypot(direction.x(), direction.y());
  // When the last two points coincide there is no direction, and dividing by the length would
  // fail, so the edge goes without a head.
  if (length <= 0) return text;
  direction /= length;
  // The head is 10 long and 7 wide. For an edge that ends at (0, 50) coming from (0, 40) the
  // direction is (0, 1), the tip (0, 60) and the corners (-3.5, 50) and (3.5, 50).
  const QPointF tip = end + direction * 10;
  const QPointF side(-direction.y() * 3.5, direction.x() * 3.5);
  const QColor head = lit ? kLit : QColor(Qt::black);
  scene.addPolygon(QPolygonF({tip, end + side, end - side}), QPen(head, 1), QBrush(head));
  return text;
}

// Graphviz leaves room for a label by its own measure of the text, which the drawn text
// may pass by a point or two: where two labels would touch, the lower one moves down
// until it is clear of every label above it.
void SpreadLabels(std::vector<QGraphicsSimpleTextItem*> labels) {
  // Sorted from the top down, so a label is compared with those already settled, which do not move
  // again.
  std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
  for (size_t i = 1; i < labels.size(); ++i) {
    // Moving clear of one label may run into another that was already checked, so the pass repeats
    // until nothing moves. It ends because every move goes down, by at least 0.5.
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t j = 0; j < i; ++j) {
        const QRectF mine = labels[i]->sceneBoundingRect(), above = labels[j]->sceneBoundingRect();
        if (!mine.intersects(above)) continue;
        // If the label above ends at 22 and this one starts at 18, it moves by 22 - 18 + 0.5 = 4.5
        // and starts at 22.5.
        labels[i]->setY(labels[i]->y() + above.bottom() - mine.top() + 0.5);
        moved = true;
      }
    }
  }
}

}  // namespace

FlowView::FlowView(QWidget* parent) : QGraphicsView(parent) {
  setDragMode(QGraphicsView::ScrollHandDrag);
  setRenderHint(QPainter::Antialiasing);
  // Zooming with the wheel keeps the point under the cursor in place.
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

void FlowView::ClickAt(const QPointF& scenePoint) {
  if (!scene()) return;
  // Items come topmost first. A node's text is a child of its shape and has no index itself, so
  // the inner loop climbs to the parent. Edges and their labels carry no index and are passed
  // over.
  for (QGraphicsItem* item : scene()->items(scenePoint)) {
    for (; item; item = item->parentItem()) {
      if (item->data(kNodeIndex).isValid()) {
        // The index is read before the handler runs and the loop is left right after, so no item
        // is touched again even if the handler redraws the scene.
        if (nodeClicked) nodeClicked(item->data(kNodeIndex).toInt());
        return;
      }
    }
  }
}

void FlowView::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->pos();
  QGraphicsView::mousePressEvent(event);
}

void FlowView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class ends its hand drag first. The distance is in view pixels: a move by (2, 1)
  // makes 3 and is a click, one by (2, 2) makes 4 and is a drag.
  QGraphicsView::mouseReleaseEvent(event);
  // A click, not the end of a drag.
  if (event->button() == Qt::LeftButton && (event->pos() - pressed_).manhattanLength() < 4) {
    ClickAt(mapToScene(event->pos()));
  }
}

void FlowView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  // The factors are inverse, 1.25 * 0.8 = 1, so a step in and a step out restore the scale.
  const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
  scale(factor, factor);
}

FlowWindow::FlowWindow(QWidget* parent, Source source) : QDialog(parent), source_(std::move(source)) {
  setWindowTitle(Tr("Схема вызовов"));
  auto* portLabel = new QLabel(Tr("Порт:"), this);
  cb_port = new QComboBox(this);
  // This entry takes index 0, so the index of an entry equals the port number that trace expects,
  // with 0 for all.
  cb_port->addItem(Tr("все порты"));
  NameBy(portLabel, cb_port);
  SetHint(cb_port, Tr("Схема звонков, приходящих на этот порт, или на все"));
  bt_zoomIn = new QPushButton(Tr("Крупнее"), this);
  bt_zoomOut = new QPushButton(Tr("Мельче"), this);
  bt_fit = new QPushButton(Tr("По размеру окна"), this);
  bt_export = new QPushButton(Tr("Сохранить..."), this);
  SetHint(bt_export, Tr("Сохранить схему в файл SVG, PNG или PDF"));
  view = new FlowView(this);
  view->setScene(new QGraphicsScene(view));
  view->setAccessibleName(Tr("Схема вызовов"));
  status = new QLabel(this);
  auto* top = new QHBoxLayout;
  top->addWidget(portLabel);
  top->addWidget(cb_port);
  top->addStretch();
  for (QPushButton* b : {bt_zoomIn, bt_zoomOut, bt_fit, bt_export}) {
    b->setAutoDefault(false);
    top->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view, 1);
  layout->addWidget(status);
  resize(1000, 640);
  // Every change of the index redraws, so code that changes the list itself has to block the
  // signal.
  connect(cb_port, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  connect(bt_zoomIn, &QPushButton::clicked, this, [this] { view->scale(1.25, 1.25); });
  connect(bt_zoomOut, &QPushButton::clicked, this, [this] { view->scale(0.8, 0.8); });
  connect(bt_fit, &QPushButton::clicked, this,
          [this] { view->fitInView(view->scene()->itemsBoundingRect(), Qt::KeepAspectRatio); });
  connect(bt_export, &QPushButton::clicked, this, [this] { Export(); });
  view->nodeClicked = [this](int index) {
    if (index < 0 || index >= static_cast<int>(flow_.nodes.size())) return;
    if (ZR_TABLE* table = flow_.nodes[index].table; table && source_.go) source_.go(*table);
  };
}

void FlowWindow::Show() {
  // The device type, and with it the number of ports, may have changed since. Shown from
  // the menu, no call's path is lit.
  lit_.clear();
  // Rebuilding the list can change the current index several times; with the signal blocked the
  // graph is drawn once, by the Redraw below.
  const QSignalBlocker quiet(cb_port);
  const int chosen = cb_port->currentIndex();
  while (cb_port->count() > 1) cb_port->removeItem(1);
  for (int p = 1, ports = source_.portCount(); p <= ports; ++p) cb_port->addItem(QString(Tr("порт %1")).arg(p));
  // The former choice is kept if it still exists. With port 5 chosen and 4 ports left the list has
  // 5 entries, 5 < 5 fails and all ports are shown. The max turns -1, no choice, into 0.
  cb_port->setCurrentIndex(chosen < cb_port->count() ? std::max(chosen, 0) : 0);
  Redraw();
  show();
  raise();
  activateWindow();
}

void FlowWindow::Light(int port, std::vector<CallMove> moves) {
  // Show clears lit_, so it must come before the moves are stored. It draws the graph unlit, and
  // the Redraw at the end draws it with the path.
  Show();
  lit_ = std::move(moves);
  {
    const QSignalBlocker quiet(cb_port);
    // A port that is not in the list falls back to all ports.
    cb_port->setCurrentIndex(port < cb_port->count() ? port : 0);
  }
  Redraw();
}

// The nodes of flow_ hold pointers to tables, so dropping the flow and the scene leaves nothing
// here that refers to them. Show traces the flow anew.
void FlowWindow::Forget() {
  lit_.clear();
  litEdges_.clear();
  litNodes_.clear();
  flow_ = {};
  centres_.clear();
  view->scene()->clear();
  hide();
}

void FlowWindow::Redraw() {
  QGraphicsScene& scene = *view->scene();
  scene.clear();
  centres_.clear();
  flow_ = source_.trace(cb_port->currentIndex());
  const GraphLayout layout = LayOutDot(source_.dot(flow_));
  // The scene is already cleared, so after a failed layout the window shows the error and an empty
  // graph, and NodeCentre gives nullopt for every index.
  if (!layout.error.empty()) {
    status->setText(Q(layout.error));
    return;
  }
  const std::vector<std::string> labels = source_.labels(flow_);
  const std::vector<std::optional<Level>> marks = source_.marks(flow_);
  // The far-off point marks a node as not drawn; NodeCentre tests for x below -1e8. Nodes that the
  // layout places get their real centre below.
  centres_.assign(flow_.nodes.size(), QPointF(-1e9, -1e9));
  litEdges_.clear();
  litNodes_.clear();
  for (const CallMove& move : lit_) {
    const int edge = FlowEdgeOf(flow_, move);
    // The shown flow may have no edge for a move; such a move is skipped and the rest of the path
    // is still lit.
    if (edge < 0) continue;
    litEdges_.insert(edge);
    litNodes_.insert({flow_.edges[edge].from, flow_.edges[edge].to});
  }
  // The layout returns its own edges, so they are matched to the flow's by both ends and the line
  // style: a dashed edge stands for one with errorHandling set.
  std::map<std::tuple<int, int, bool>, int> edgeIndex;
  for (size_t i = 0; i < flow_.edges.size(); ++i) {
    const FlowEdge& edge = flow_.edges[i];
    edgeIndex[{edge.from, edge.to, edge.errorHandling}] = static_cast<int>(i);
  }
  std::vector<QGraphicsSimpleTextItem*> edgeLabels;
  for (const LaidEdge& edge : layout.edges) {
    auto it = edgeIndex.find({FlowNodeIndex(edge.tail), FlowNodeIndex(edge.head), edge.dashed});
    const bool known = it != edgeIndex.end();
    // An edge that is not found in the flow is still drawn, with the label from the layout, but is
    // not lit.
    if (auto* label = DrawEdge(scene, edge, known ? flow_.edges[it->second].label : edge.label, known && litEdges_.count(it->second))) {
      edgeLabels.push_back(label);
    }
  }
  SpreadLabels(std::move(edgeLabels));
  for (const LaidNode& laid : layout.nodes) {
    const int index = FlowNodeIndex(laid.id);
    if (index < 0 || index >= static_cast<int>(flow_.nodes.size())) continue;
    // The layout gives the centre of a node: x = 100 with width 40 makes a box from 80 to 120.
    const QRectF box(laid.x - laid.width / 2, laid.y - laid.height / 2, laid.width, laid.height);
    QAbstractGraphicsShapeItem* shape = NodeShape(flow_.nodes[index].kind, box);
    shape->setBrush(QColor(marks[index] ? FlowFill(*marks[index]) : "#ffffff"));
    shape->setPen(litNodes_.count(index) ? QPen(kLit, 3) : QPen(Qt::black, 1));
    shape->setData(kNodeIndex, index);
    if (flow_.nodes[index].table) shape->setCursor(Qt::PointingHandCursor);
    scene.addItem(shape);
    // As a child of the shape the text is deleted with it, and a click on the text reaches the
    // node through its parent.
    auto* text = new QGraphicsSimpleTextItem(Q(labels[index]), shape);
    text->setFont(GraphFont(10));
    text->setPos(laid.x - text->boundingRect().width() / 2, laid.y - text->boundingRect().height() / 2);
    centres_[index] = QPointF(laid.x, laid.y);
  }
  // Set explicitly, because the rectangle a scene keeps by itself grows but does not shrink, and a
  // smaller graph would keep the scroll range of a larger one.
  scene.setSceneRect(scene.itemsBoundingRect().adjusted(-10, -10, 10, 10));
  int menus = 0;
  for (const FlowNode& node : flow_.nodes) menus += node.kind == FlowKind::Menu ? 1 : 0;
  status->setText(QString(Tr("Меню: %1, переходов: %2. Щелчок по узлу открывает его таблицу."))
                      .arg(menus)
                      .arg(flow_.edges.size()));
}

std::optional<QPointF> FlowWindow::NodeCentre(int index) const {
  if (index < 0 || index >= static_cast<int>(centres_.size()) || centres_[index].x() < -1e8) return std::nullopt;
  return centres_[index];
}

// Exports flow_ as it was last traced. The lit path is not handed to the drawing, which gets its
// DOT text from the flow alone.
void FlowWindow::Export() {
  const std::optional<std::string> name = source_.exportName ? source_.exportName() : std::nullopt;
  if (!name) return;
  std::string format = TextOf(PathOf(*name).extension());
  // Drops the dot, so ".PNG" becomes "PNG" and then "png". A name without an extension leaves the
  // format empty and is refused below.
  if (!format.empty()) format.erase(0, 1);
  // The cast is needed because tolower is undefined for negative values, which char may hold for
  // non-ASCII letters.
  for (char& c : format) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (format != "svg" && format != "png" && format != "pdf") {
    source_.showError(Tr("Схему можно сохранить в файл .svg, .png или .pdf: ") + *name);
    return;
  }
  std::string bytes;
  std::string error = DrawFlow(source_.dot(flow_), format, bytes);
  // The file is written after the drawing has succeeded, so a failed drawing leaves an existing
  // file as it was. Both kinds of failure end in the same message.
  if (error.empty()) {
    try {
      WriteFileAtomically(PathOf(*name), bytes);
    } catch (const StorageError& failure) {
      error = failure.what();
    }
  }
  if (!error.empty()) source_.showError(error);
}

}  // namespace zr::ui
