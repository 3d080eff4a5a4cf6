/*
 * Turns DOT text into the bytes of a picture. SVG comes straight from SvgOfDot, while PNG and PDF
 * replay the steps of DrawingOfDot through a StepPainter, on a QPainter set up so that one unit is
 * one point. The steps carry state: colour, style and font steps affect the shapes and texts after
 * them, so they must be replayed in their given order.
 */
#include "flow_picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include "graph/flow_layout.h"
#include "i18n/tr.h"

namespace zr {

namespace {

// Graphviz's margin around the graph, in points, as its own renderers leave it.
constexpr double kPad = 4;

// A Graphviz colour: "#rrggbb", "#rrggbbaa" (Qt reads a four-byte hex as alpha first) or
// a name both know.
QColor ColourOf(const std::string& text) {
  // For example "#ff000080" has nine characters: the first seven give red, and the last two, read
  // as hexadecimal, give an alpha of 128.
  if (text.size() == 9 && text[0] == '#') {
    QColor colour(QString::fromStdString(text.substr(0, 7)));
    colour.setAlpha(std::stoi(text.substr(7), nullptr, 16));
    return colour;
  }
  const QColor colour(QString::fromStdString(text));
  // A name Qt does not know is drawn in black rather than with an invalid colour.
  return colour.isValid() ? colour : QColor(Qt::black);
}

// Draws Graphviz's steps on `painter`, whose units are points.
class StepPainter {
 public:
  // Restyle gives the painter the default pen at once, so shapes that come before any colour or
  // style step are drawn with known settings.
  explicit StepPainter(QPainter& painter) : painter_(painter) { Restyle(); }

  void Draw(const DrawStep& step) {
    QPolygonF points;
    for (const auto& [x, y] : step.points) points << QPointF(x, y);
    switch (step.kind) {
      case DrawStep::Kind::PenColour: pen_ = ColourOf(step.text); Restyle(); break;
      case DrawStep::Kind::FillColour: fill_ = ColourOf(step.text); break;
      case DrawStep::Kind::Style: Style(step.text); break;
      case DrawStep::Kind::Font: Font(step.text, step.size); break;
      case DrawStep::Kind::Ellipse:
        Fill(step.filled);
        // The second point is not a position: it holds the horizontal and vertical radii around
        // the centre in the first.
        painter_.drawEllipse(points[0], points[1].x(), points[1].y());
        break;
      case DrawStep::Kind::Polygon:
        Fill(step.filled);
        painter_.drawPolygon(points);
        break;
      case DrawStep::Kind::Polyline: painter_.drawPolyline(points); break;
      case DrawStep::Kind::Bezier: {
        if (points.isEmpty()) break;
        QPainterPath path(points[0]);
        // The first point starts the path, and each further three are two control points and an
        // end. Seven points make two curves (i = 1 and 4); an incomplete group at the end is not
        // drawn.
        for (qsizetype i = 1; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
        Fill(step.filled);
        if (!step.filled) painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path);
        break;
      }
      case DrawStep::Kind::Text: Text(step, points[0]); break;
    }
  }

 private:
  // Rebuilds the whole pen from the three kept fields, so a new colour does not lose the dash
  // pattern or the width.
  void Restyle() {
    QPen pen(pen_, width_);
    pen.setStyle(line_);
    painter_.setPen(pen);
  }
  void Fill(bool filled) { painter_.setBrush(filled ? QBrush(fill_) : QBrush(Qt::NoBrush)); }
  // Pattern and width are kept apart, so "bold" after "dashed" gives a thick dashed line. The
  // prefix "setlinewidth(" is 13 characters long, so atof starts at the number and stops at the
  // bracket: "setlinewidth(2.5)" gives 2.5. Other style names change nothing.
  void Style(const std::string& style) {
    if (style == "dashed") line_ = Qt::DashLine;
    else if (style == "dotted") line_ = Qt::DotLine;
    else if (style == "solid") line_ = Qt::SolidLine;
    else if (style == "bold") width_ = 2;
    else if (style.rfind("setlinewidth(", 0) == 0) width_ = std::atof(style.c_str() + 13);
    Restyle();
  }
  void Font(const std::string& name, double size) {
    // Qt scales a point size by the device's resolution, and the factor below cancels that. On a
    // 96 dpi image size 14 is set as 10.5, which comes out as 14 painter units; at 72 dpi it stays
    // 14.
    QFont font(QString::fromStdString(name));
    // The painter's units are points whatever the device's resolution.
    font.setPointSizeF(size * 72.0 / painter_.device()->logicalDpiY());
    painter_.setFont(font);
  }
  void Text(const DrawStep& step, QPointF at) {
    const QString text = QString::fromStdString(step.text);
    const double width = QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text);
    // A negative alignment starts the text at the point, a positive one ends it there and zero
    // centres it: a text 40 wide moves left by 0, 40 or 20. The width is measured with the
    // painter's current font, so the font step must come first.
    at.rx() -= step.align < 0 ? 0 : step.align > 0 ? width : width / 2;
    painter_.drawText(at, text);
  }

  QPainter& painter_;
  QColor pen_ = Qt::black;
  QColor fill_ = Qt::lightGray;
  Qt::PenStyle line_ = Qt::SolidLine;
  double width_ = 1;
};

void Paint(QPainter& painter, const GraphDrawing& drawing) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The caller sets any scale beforehand, so this shift is in points too.
  painter.translate(kPad, kPad);
  StepPainter steps(painter);
  for (const DrawStep& step : drawing.steps) steps.Draw(step);
}

}  // namespace

std::string DrawFlow(const std::string& dot, const std::string& format, std::string& bytes) {
  bytes.clear();
  if (format == "svg") return SvgOfDot(dot, bytes);
  const std::string failed = Tr("Graphviz не нарисовал схему в формате ") + format;
  if (format != "png" && format != "pdf") return failed;
  const GraphDrawing drawing = DrawingOfDot(dot);
  if (!drawing.error.empty()) return drawing.error;
  // The margin is added on both sides: a drawing of 100 by 50 points takes 108 by 58, which as PNG
  // is 144 by 77 pixels.
  const QSizeF points(drawing.width + 2 * kPad, drawing.height + 2 * kPad);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (format == "png") {
    // At 96 pixels an inch, as Graphviz draws its own.
    constexpr double kScale = 96.0 / 72.0;
    QImage image((points * kScale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    Paint(painter, drawing);
    // Painting must be finished before the image is saved.
    painter.end();
    image.save(&buffer, "PNG");
  } else {
    QPdfWriter writer(&buffer);
    writer.setCreator("ZRConfig");
    writer.setResolution(72);  // a unit a point
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    // Declared after the writer, this painter is destroyed first. That completes the PDF in the
    // buffer before its bytes are taken below.
    QPainter painter(&writer);
    Paint(painter, drawing);
  }
  bytes = buffer.data().toStdString();
  return bytes.empty() ? failed : std::string();
}

}  // namespace zr
