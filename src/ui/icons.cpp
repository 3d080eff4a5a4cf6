/*
 * Paints the pictures at run time from fixed coordinates. Drawn turns a drawing function into a
 * QIcon for the window, DrawnImage into a single QImage of a requested size. Both scale the
 * painter first, so the drawing code works in canvas units: 16 for marks and tool glyphs, 32 for
 * the larger pictures. DrawProgramIcon serves both ways and is also placed on the base file's
 * page. Nothing is cached: each call paints anew.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

#include "model/table.h"

namespace zr::ui {

namespace {

constexpr QColor kInk(50, 60, 80);

// Runs `draw` twice, at single and double resolution, so that QIcon has a sharp picture for
// high-density screens. For size 16 the pixmaps are 16 and 32 pixels wide, yet `draw` keeps to
// coordinates 0 to 16 both times.
QIcon Drawn(int size, const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap(size * scale, size * scale);
    // A new pixmap's contents are undefined, so it is cleared before the painter starts.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    // Painting ends before the pixmap is handed to the icon, since the painter would otherwise
    // still be active on it.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Coordinates end in .5 because a 1-unit pen is centred on its line: at x = 3.5 it covers 3 to 4,
// one whole pixel at scale 1, and stays crisp.
void Page(QPainter& p, QColor fill) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(fill);
  p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(13.5, 5), QPointF(13.5, 14.5),
                           QPointF(3.5, 14.5)}));
  p.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(10, 5), QPointF(13.5, 5)}));
}

// `from` and `to` must differ, as their distance is the divisor. d is the unit vector along the
// arrow and n is perpendicular to it; the head's ends lie 3.5 back and 3 to each side. From (9, 3)
// to (2, 10), d is about (-0.71, 0.71) and the ends are about (2.4, 5.4) and (6.6, 9.6).
void Arrow(QPainter& p, QPointF from, QPointF to, QColor color) {
  p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  p.drawPolyline(QPolygonF({to - 3.5 * d + 3 * n, to, to - 3.5 * d - 3 * n}));
}

// Keeps to the lower right of the 16-unit canvas, leaving room for an arrow or a plug. It changes
// the pen and brush, so callers set their own afterwards.
void Unit(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(200, 210, 225));
  p.drawRoundedRect(QRectF(8.5, 6.5, 7, 9), 1.5, 1.5);
  p.setBrush(QColor(60, 170, 80));
  p.drawEllipse(QRectF(10.5, 8.5, 3, 3));
}

}  // namespace

QIcon MarkIcon(int mark) {
  return Drawn(16, [mark](QPainter& p) {
    const QRectF box(2.5, 2.5, 11, 11);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(mark == mkChanged ? QColor(255, 200, 120) : QColor(Qt::white));
    p.drawRect(box);
    // A mark matching neither branch keeps the plain white box.
    if (mark == mkTicked || mark == mkChanged) {
      p.setPen(QPen(mark == mkChanged ? QColor(170, 70, 0) : QColor(0, 120, 0), 2));
      p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 5)}));
    } else if (mark == mkMixed) {
      // Without a pen the square fills exactly 5 to 11, leaving 2.5 units to the box's outline on
      // each side.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 90, 170));
      p.drawRect(QRectF(5, 5, 6, 6));
    }
  });
}

QIcon ToolIcon(Glyph glyph) {
  return Drawn(16, [glyph](QPainter& p) {
    // There is no default case: a new Glyph without a case here would give a fully transparent
    // icon.
    switch (glyph) {
      case Glyph::New:
        Page(p, Qt::white);
        p.setPen(QPen(QColor(220, 150, 0), 2));
        p.drawLine(QPointF(8.5, 7.5), QPointF(8.5, 12.5));
        p.drawLine(QPointF(6, 10), QPointF(11, 10));
        break;
      case Glyph::Open:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5.5), QPointF(13.5, 5.5),
                                 QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(QColor(250, 220, 130));
        // The front is painted after the back and covers its lower part; its top edge is shifted 2
        // units right to look tilted open.
        p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        break;
      case Glyph::Save:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(70, 110, 180));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(220, 225, 235));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
      case Glyph::Connect:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(1.5, 6.5, 5, 4));
        p.drawLine(QPointF(6.5, 7.5), QPointF(8.5, 7.5));
        p.drawLine(QPointF(6.5, 9.5), QPointF(8.5, 9.5));
        p.setPen(QPen(QColor(40, 120, 200), 2));
        p.drawLine(QPointF(0.5, 8.5), QPointF(1.5, 8.5));
        Unit(p);
        break;
      case Glyph::Read:
        Unit(p);
        // Painted over the unit and pointing away from it; Write's arrow runs the other way, up to
        // the right.
        Arrow(p, QPointF(9, 3), QPointF(2, 10), QColor(30, 130, 60));
        break;
      case Glyph::Write:
        Unit(p);
        Arrow(p, QPointF(1.5, 10), QPointF(8.5, 3), QColor(200, 80, 30));
        break;
    }
  });
}

// On a canvas of 32 units: a speech bubble with lines of text, and a handset.
void DrawProgramIcon(QPainter& p) {
    // Sets its own pen and brushes but leaves the transform alone, so a caller can place and
    // shrink the whole picture beforehand.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(230, 240, 255));
    p.drawRoundedRect(QRectF(10, 2, 20, 14), 4, 4);
    p.drawPolygon(QPolygonF({QPointF(16, 15.5), QPointF(14, 20), QPointF(21, 15.5)}));
    // The lines lie at y = 6.5, 9.5 and 12.5 and end at x = 26, 23 and 20, like a ragged
    // paragraph.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(14, 6.5 + 3 * i), QPointF(26 - 3 * i, 6.5 + 3 * i));
    QPainterPath handset;
    handset.moveTo(3, 14);
    handset.cubicTo(0, 22, 6, 30, 14, 30);
    handset.lineTo(16, 25);
    handset.lineTo(12, 22.5);
    handset.lineTo(10, 25);
    handset.cubicTo(7, 23, 6, 20, 7, 17);
    handset.lineTo(9.5, 16);
    handset.lineTo(8, 12);
    handset.closeSubpath();
    p.setBrush(QColor(40, 70, 130));
    p.drawPath(handset);
  }

QIcon ProgramIcon() { return Drawn(32, DrawProgramIcon); }

// `draw`, on a canvas of 32 units, at `pixels` square.
QImage DrawnImage(int pixels, void (*draw)(QPainter&)) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The divisor is a floating-point number: 48 pixels give a scale of 1.5 and 16 give 0.5, where
  // integer division would give 1 and 0.
  p.scale(pixels / 32.0, pixels / 32.0);
  draw(p);
  return image;
}

QImage ProgramIconImage(int pixels) { return DrawnImage(pixels, DrawProgramIcon); }

QImage BaseFileIconImage(int pixels) {
  return DrawnImage(pixels, [](QPainter& p) {  // a page with a turned corner, the program's picture on it
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(5, 1.5), QPointF(21, 1.5), QPointF(27, 7.5), QPointF(27, 30.5), QPointF(5, 30.5)}));
    p.setBrush(QColor(220, 225, 235));
    p.drawPolygon(QPolygonF({QPointF(21, 1.5), QPointF(21, 7.5), QPointF(27, 7.5)}));
    // A point (x, y) of the program's picture lands at (7 + 0.58x, 10 + 0.58y). Its canvas thus
    // covers about 7 to 25.6 across and 10 to 28.6 down, inside the page and below the turned
    // corner.
    p.translate(7, 10);
    p.scale(0.58, 0.58);
    DrawProgramIcon(p);
  });
}

QIcon ContainerIcon(const std::string& tableName) {
  if (tableName == "MSGTABLES") {
    return Drawn(32, [](QPainter& p) {  // a loudspeaker with sound waves
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(200, 210, 225));
      p.drawPolygon(QPolygonF({QPointF(4, 12), QPointF(10, 12), QPointF(17, 5), QPointF(17, 27), QPointF(10, 20),
                               QPointF(4, 20)}));
      p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
      // runs from -60 to +60 degrees, bulging right.
      p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
      p.drawArc(QRectF(13, 6, 14, 20), -60 * 16, 120 * 16);
    });
  }
  if (tableName == "TIMETABLES") {
    return Drawn(32, [](QPainter& p) {  // a clock face
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(230, 240, 255));
      p.drawEllipse(QRectF(3, 3, 26, 26));
      p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(16, 16), QPointF(16, 8));
      p.drawLine(QPointF(16, 16), QPointF(22, 19));
    });
  }
  if (tableName == "PROFILES") {
    return Drawn(32, [](QPainter& p) {  // a person
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(200, 210, 225));
      p.drawEllipse(QRectF(11, 4, 10, 10));
      // Only the upper half of the ellipse is drawn, from y = 16 to a flat edge at 27, so the
      // rectangle may reach below the canvas.
      p.drawChord(QRectF(5, 16, 22, 22), 0, 180 * 16);
    });
  }
  if (tableName == "MENUS") {
    return Drawn(32, [](QPainter& p) {  // a list of choices
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(230, 240, 255));
      p.drawRoundedRect(QRectF(4, 3, 24, 26), 3, 3);
      for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(60, 170, 80));
        // Each dot is 3 high, so its centre, 9 + 5.5 * i, matches the line beside it.
        p.drawEllipse(QRectF(8, 7.5 + 5.5 * i, 3, 3));
        p.drawLine(QPointF(14, 9 + 5.5 * i), QPointF(24, 9 + 5.5 * i));
      }
    });
  }
  if (tableName == "MAILBOXES") {
    return Drawn(32, [](QPainter& p) {  // an envelope
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(250, 235, 200));
      p.drawRect(QRectF(3, 8, 26, 17));
      p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 18), QPointF(29, 8)}));
    });
  }
  return ProgramIcon();
}

}  // namespace zr::ui
