/*
 * Builds one HTML page about a fleet of units and writes it either as that HTML or as a PDF
 * converted from it. Both formats start from the same string, so a change to the page shows in
 * both. Names, translated captions and cell values pass through HtmlEscape just before they join
 * the markup.
 */
#include "fleet_report.h"

#include "i18n/tr.h"
#include "report_file.h"
#include "report_html.h"
#include "storage/file_io.h"

namespace zr {

std::string FleetReportHtml(const std::string& inventoryName, const std::vector<UnitStatusRow>& rows,
                            const std::string& now) {
  std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(inventoryName) +
                     "</title></head><body>\n";
  html += "<h1>" + HtmlEscape(Format(Tr("Устройства: %1"), {inventoryName})) + "</h1>\n";
  html += "<p>" + HtmlEscape(Format(Tr("Составлен %1; устройств: %2"), {now, std::to_string(rows.size())})) + "</p>\n";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<tr>";
  // These ten headings pair with the ten cells of the row loop below by position alone, so a
  // column has to be added, moved or removed in both lists. Tr is applied in the loop body, when
  // the report is built.
  for (const char* head : {TrLater("Устройство"), TrLater("Порт"), TrLater("Серийный номер"), TrLater("Итог"),
                           TrLater("Отличия от базы"), TrLater("Часы"), TrLater("Свободно"), TrLater("Версия ПО"),
                           TrLater("Последний снимок"), TrLater("Файлы загружены полностью не раньше")}) {
    html += "<th>" + HtmlEscape(Tr(head)) + "</th>";
  }
  html += "</tr>\n";
  for (const UnitStatusRow& row : rows) {
    // With no last backup the age text stands alone; otherwise it follows the backup in
    // parentheses.
    const std::string backup = row.lastBackup.empty() ? row.backupAge : row.lastBackup + " (" + row.backupAge + ")";
    html += "<tr>";
    for (const std::string& cell : {row.unit.name, row.unit.port, KnownSerial(row.unit, row.last), row.ResultText(),
                                    row.DriftText(), row.SkewText(), row.FreeText(), row.FirmwareText(), backup,
                                    row.oldestFetch}) {
      html += "<td>" + HtmlEscape(cell) + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n";
  for (const UnitStatusRow& row : rows) {
    // A unit with no last result, or with an empty message, gets no section here but still has its
    // row in the table.
    if (!row.last || row.last->message.empty()) continue;
    html += "<h2>" + HtmlEscape(row.unit.name) + "</h2>\n<p>" + HtmlEscape(row.last->message) + "</p>\n";
  }
  return html + "</body></html>\n";
}


std::string WriteFleetReport(const std::string& inventoryName, const std::vector<UnitStatusRow>& rows,
                             const std::string& now, const std::filesystem::path& out, ReportFormat format) {
  const std::string html = FleetReportHtml(inventoryName, rows, now);
  try {
    // The PDF is made before WriteFileAtomically is entered, so `out` is not touched until the
    // whole content exists. Only a StorageError becomes the returned text; other exceptions go on
    // to the caller.
    WriteFileAtomically(out, format == ReportFormat::Html ? html : PdfOfHtml(html, inventoryName));
  } catch (const StorageError& e) {
    return e.what();
  }
  return {};
}

}  // namespace zr
