/*
 * Gathers what the configuration report needs, renders it once as HTML and writes that page or a
 * PDF of it. The call flow picture is prepared before the page, because the image source in the
 * HTML depends on the format: embedded data for HTML, a resource name for PDF.
 */
#include "report_file.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "flow_picture.h"
#include "i18n/tr.h"
#include "model/call_flow.h"
#include "model/flow_dot.h"
#include "report_html.h"
#include "storage/file_io.h"

namespace zr {

namespace {

// Wider than this (in the document's pixels) a picture is scaled to fit an A4 page.
constexpr int kPageWidth = 640;

// The call flow of every port as PNG; empty when there is no flow.
QByteArray FlowPicture(ZR_BASE& base, const MessageFolderView& folder, const CallFlow& flow,
                       const std::vector<Finding>& findings, std::string& error) {
  // An empty result means either no flow or a failed drawing, and only `error` tells them apart.
  // It is not touched here, so the caller must pass it in empty.
  if (flow.nodes.empty()) return {};
  std::string png;
  error = DrawFlow(FlowDot(base, flow, findings, folder), "png", png);
  if (!error.empty()) return {};
  return QByteArray::fromStdString(png);
}

std::string PdfBytes(const std::string& html, const QImage& picture, const std::string& title) {
  QTextDocument document;
  // The name must equal the image source WriteReport puts into the page, or the document will not
  // find the picture. PdfOfHtml passes a null image, as its pages have none.
  document.addResource(QTextDocument::ImageResource, QUrl("flow.png"), picture);
  document.setHtml(QString::fromStdString(html));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setTitle(QString::fromStdString(title));
  writer.setCreator("ZRConfig");
  document.print(&writer);  // pages broken at the page size, numbered at the foot
  return buffer.data().toStdString();
}

}  // namespace

std::string PdfOfHtml(const std::string& html, const std::string& title) { return PdfBytes(html, QImage(), title); }

std::string WriteReport(ZR_BASE& base, const std::string& fileName, const MessageFolderView& folder,
                        const std::vector<CallScenario>& scenarios, const std::filesystem::path& out,
                        ReportFormat format) {
  const CallFlow flow = TraceCallFlow(base);
  const std::vector<Finding> findings = CheckBase(base, folder);
  std::string error;
  const QByteArray png = FlowPicture(base, folder, flow, findings, error);
  // A failed drawing ends the report before `out` is touched.
  if (!error.empty()) return error;
  // Holds pointers to this function's locals and arguments, so it must not outlive the call. The
  // last member, the image source, stays empty when there is no flow.
  ReportInput input{&base, fileName, &folder, &flow, &findings, &scenarios, {}};
  QImage picture;
  if (!png.isEmpty()) {
    if (format == ReportFormat::Html) {
      // The picture travels inside the page, so the HTML report remains a single file.
      input.flowImage = "data:image/png;base64," + png.toBase64().toStdString();
    } else {
      picture = QImage::fromData(png, "PNG");
      // Pictures are only ever shrunk, keeping their proportions: 1280 by 900 becomes 640 by 450,
      // while one 500 wide is left alone.
      if (picture.width() > kPageWidth) picture = picture.scaledToWidth(kPageWidth, Qt::SmoothTransformation);
      input.flowImage = "flow.png";
    }
  }
  const std::string html = ReportHtml(input);
  try {
    WriteFileAtomically(out, format == ReportFormat::Html ? html : PdfBytes(html, picture, fileName));
  } catch (const StorageError& e) {
    return e.what();
  }
  return {};
}

}  // namespace zr
