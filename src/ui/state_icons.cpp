/*
 * Paints a mark as a 16 by 16 icon: a box first, then a tick or a square over it; an unlisted mark
 * gives the empty white box.
 */
#include "state_icons.h"

#include <QPainter>
#include <QPixmap>

#include "model/table.h"

namespace zr::ui {

QIcon MarkIcon(int mark) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Half-pixel edges centre the 1-pixel outline on whole pixels, so antialiasing does not blur it.
  const QRectF box(2.5, 2.5, 11, 11);
  p.setPen(QPen(QColor(80, 80, 80), 1));
  p.setBrush(mark == mkChanged ? QColor(255, 200, 120) : QColor(Qt::white));
  p.drawRect(box);
  if (mark == mkTicked || mark == mkChanged) {
    p.setPen(QPen(mark == mkChanged ? QColor(170, 70, 0) : QColor(0, 120, 0), 2));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(12, 5)}));
  } else if (mark == mkMixed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 170));
    p.drawRect(QRectF(5, 5, 6, 6));
  }
  return QIcon(pixmap);
}

}  // namespace zr::ui
