#include "flow_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgRenderer>

#include "graph/flow_layout.h"
#include "i18n/tr.h"

namespace zr {

std::string DrawFlow(const std::string& dot, const std::string& format, std::string& bytes) {
  bytes.clear();
  std::string svg;
  if (std::string error = RenderDot(dot, "svg", svg); !error.empty()) return error;
  if (format == "svg") {
    bytes = std::move(svg);
    return {};
  }
  QSvgRenderer picture(QByteArray::fromStdString(svg));
  const QSize points = picture.defaultSize();  // Graphviz's SVG is in points
  if (!picture.isValid() || points.isEmpty()) return Tr("Graphviz не нарисовал схему в формате ") + format;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (format == "png") {
    // At 96 pixels an inch, as Graphviz draws its own.
    QImage image(points * 96 / 72, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    picture.render(&painter);
    painter.end();
    image.save(&buffer, "PNG");
  } else if (format == "pdf") {
    QPdfWriter writer(&buffer);
    writer.setCreator("ZRConfig");
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(points), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    picture.render(&painter);
  } else {
    return Tr("Graphviz не нарисовал схему в формате ") + format;
  }
  bytes = buffer.data().toStdString();
  if (bytes.empty()) return Tr("Graphviz не нарисовал схему в формате ") + format;
  return {};
}

}  // namespace zr
