/*
 * Renders a ReportInput as one HTML page. ReportHtml calls the section functions in the order the
 * sections appear, and each appends to the same Html builder. The builder escapes headings,
 * paragraphs and cells itself, so sections hand it plain text; only Raw takes finished markup.
 * Sections about timetables, profiles and menus are limited to what the traced call flow reaches.
 */
#include "report_html.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "i18n/tr.h"
#include "model/call_flow.h"
#include "model/compare.h"
#include "model/schema.h"

namespace zr {

namespace {

bool Secret(const ZR_RECORD& field) { return IsSecretKey(field.key); }

// A secret field keeps its row and caption, with a notice in place of the value.
std::string Value(const ZR_RECORD& field) { return Secret(field) ? Tr("не показан") : ShownValue(field); }

// Collects the page in one growing string. Escaping happens here, so text passed to Heading,
// Paragraph or Table must not be escaped already, or its entities would show as text.
class Html {
 public:
  void Heading(int level, const std::string& text) {
    out_ += "<h" + std::to_string(level) + ">" + HtmlEscape(text) + "</h" + std::to_string(level) + ">\n";
  }
  void Paragraph(const std::string& text) { out_ += "<p>" + HtmlEscape(text) + "</p>\n"; }
  // The text goes in unchanged, so whoever calls this must escape any plain text within it.
  void Raw(const std::string& text) { out_ += text; }
  // A table with a header row; cells are plain text.
  void Table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows) {
    // The header row is repeated on each page a table runs onto.
    out_ += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<thead><tr>";
    // Rows are not padded or checked against the header; callers must give each row as many cells
    // as there are headings.
    for (const std::string& cell : header) out_ += "<th>" + HtmlEscape(cell) + "</th>";
    out_ += "</tr></thead>\n";
    for (const auto& row : rows) {
      out_ += "<tr>";
      for (const std::string& cell : row) out_ += "<td>" + HtmlEscape(cell) + "</td>";
      out_ += "</tr>\n";
    }
    out_ += "</table>\n";
  }
  // Every field of a table (or those `take` keeps) as caption and value.
  void Fields(const ZR_TABLE& table, const std::function<bool(const ZR_RECORD&)>& take = {}) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& field : table.fields) {
      // Nested tables are skipped even when `take` would accept them, since one cell cannot show
      // them. An empty `take` keeps all the other fields.
      if (field->type->Kind() == TypeKind::Table || (take && !take(*field))) continue;
      rows.push_back({field->caption, Value(*field)});
    }
    // With no fields left, not even the header row is written.
    if (!rows.empty()) Table({Tr("Поле"), Tr("Значение")}, rows);
  }
  // Moves the text out, so the builder is finished with after this call.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// The pages of the system parameters, as the editor shows them.
std::string SysparamPage(const std::string& key) {
  static const std::set<std::string> interface = {"PulseDialing", "DTMFLenMs",   "FlashLenMs",   "GainRxdB12",
                                                  "GainTxdB12",   "AGCDisabled", "XferMode",     "WaitForCmdMs",
                                                  "WaitAfterPickupMs", "InDiscLenMs"};
  // The tests run in order and the first match wins: a secret key goes to the access page even if
  // its name would fit a later group. Keys that match nothing fall to the last page, so a new
  // parameter still appears in the report.
  if (IsSecretKey(key)) return Tr("Доступ");
  if (interface.contains(key)) return Tr("Интерфейс");
  if (key.starts_with("PBXCmdTable")) return Tr("Команды УАТС");
  if (key.starts_with("PortTimeTable")) return Tr("Расписания для портов");
  if (key.starts_with("Passthrough")) return Tr("Сквозной режим");
  return Tr("Коды связи с УАТС");
}

void Unit(Html& html, const ReportInput& input) {
  ZR_BASE& base = *input.base;
  html.Heading(1, Tr("Конфигурация автосекретаря"));
  std::vector<std::vector<std::string>> rows = {{Tr("База настроек"), input.fileName},
                                                {Tr("Тип устройства"), base.Type().name}};
  for (const char* key : {"SerialNum", "SoftVer"}) {
    const ZR_RECORD* field = base.deviceInfo->FindField(key);
    // A missing field counts as empty. A value with a question mark anywhere, or exactly "0", is
    // left out, while "10" is shown.
    const std::string value = field ? field->GetDisplayText() : "";
    // Known only from a connected unit: a file keeps placeholders.
    if (!value.empty() && value.find('?') == std::string::npos && value != "0") rows.push_back({field->caption, value});
  }
  html.Table({Tr("Поле"), Tr("Значение")}, rows);
}

void Sysparam(Html& html, ZR_BASE& base) {
  ZR_TABLE* table = base.FindTable("SYSPARAM");
  html.Heading(2, table->GetDescription());
  // A vector searched linearly keeps the pages in the order their first fields occur in the table;
  // a set would sort them by caption.
  std::vector<std::string> pages;
  for (const auto& field : table->fields) {
    const std::string page = SysparamPage(field->key);
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
  }
  for (const std::string& page : pages) {
    html.Heading(3, page);
    // SysparamPage gives one page for a key, so a field cannot be listed under two headings.
    html.Fields(*table, [&](const ZR_RECORD& field) { return SysparamPage(field.key) == page; });
  }
  ZR_TABLE* groups = base.FindTable("EXTTABLE");
  html.Heading(2, groups->GetDescription());
  std::vector<std::vector<std::string>> rows;
  for (const auto& field : groups->fields) {
    const std::string value = field->GetDisplayText();
    // Empty and "-" both count as not filled in, and such groups are left out.
    if (!value.empty() && value != "-") rows.push_back({field->caption, value});
  }
  if (rows.empty()) {
    html.Paragraph(Tr("(пусто)"));
  } else {
    html.Table({Tr("Поле"), Tr("Значение")}, rows);
  }
}

// The key must exist in the table, because the result of FindField is dereferenced unchecked. The
// value comes from ShownValue directly, without the masking in Value.
std::string Shown(const ZR_TABLE& table, const std::string& key) { return ShownValue(*table.FindField(key)); }

void Timetables(Html& html, ZR_BASE& base, const CallFlow& flow) {
  html.Heading(2, base.TopTable("TIMETABLES")->GetDescription());
  for (int n : flow.timetables) {
    const ZR_TABLE* table = EntryOf(base, "TIMETABLES", n);
    // A number the flow mentions but the base has no entry for is passed over.
    if (!table) continue;
    html.Heading(3, table->GetDescription());
    // Only the description and the fields ending in "Profile" are listed here; working hours and
    // holidays get tables of their own below.
    html.Fields(*table, [](const ZR_RECORD& field) { return field.key.ends_with("Profile") || field.key == "Desc"; });
    std::vector<std::vector<std::string>> week;
    // Days are counted from 1 to 7, so the first row reads "DayStart[1]" and "DayEnd[1]", whereas
    // the holidays below are counted from 0 to 9.
    for (int d = 1; d <= 7; ++d) {
      week.push_back({WeekdayName(d), Shown(*table, "DayStart[" + std::to_string(d) + "]"),
                      Shown(*table, "DayEnd[" + std::to_string(d) + "]")});
    }
    html.Table({Tr("День недели"), Tr("Время начала рабочего дня"), Tr("Время конца рабочего дня")}, week);
    std::vector<std::vector<std::string>> holidays;
    for (int h = 0; h < 10; ++h) {
      // Within this loop `n` is the holiday's index as text and hides the timetable's number.
      const std::string n = std::to_string(h);
      // Holidays that are not switched on are left out, whatever dates their other fields hold.
      if (table->FindField("UseHoliday[" + n + "]")->GetValueInt() == 0) continue;
      holidays.push_back({Format(Tr("Праздник[%1]"), {n}), Shown(*table, "HolidayStart[" + n + "]"),
                          Shown(*table, "HolidayEnd[" + n + "]"), Shown(*table, "HolidayMenu[" + n + "]")});
    }
    if (!holidays.empty()) html.Table({Tr("Праздники"), Tr("с"), Tr("по"), Tr("Стартовое меню")}, holidays);
  }
}

// The profiles and menus callers reach, in the order met; how many others there are.
void Reached(Html& html, ZR_BASE& base, const char* container, const std::vector<int>& numbers) {
  const ZR_TABLE* all = base.TopTable(container);
  html.Heading(2, all->GetDescription());
  for (int n : numbers) {
    const ZR_TABLE* table = EntryOf(base, container, n);
    if (!table) continue;
    html.Heading(3, table->GetDescription());
    html.Fields(*table);
  }
  // The subtraction is unsigned, so `numbers` must hold distinct entries of this container: 20
  // entries with 3 reached give 17. A repeated number would lower the count, and more numbers than
  // entries would wrap round to a huge one.
  const size_t others = all->fields.size() - numbers.size();
  if (others > 0) html.Paragraph(Format(Tr("Не показаны (ни один порт до них не доходит): %1"), {std::to_string(others)}));
}

void Mailboxes(Html& html, ZR_BASE& base) {
  const ZR_TABLE* all = base.TopTable("MAILBOXES");
  html.Heading(2, all->GetDescription());
  bool any = false;
  for (const auto& entry : all->fields) {
    const auto* mailbox = dynamic_cast<const ZR_TABLE_MAILBOX*>(AsTable(*entry));
    // The cast gives null for an entry that is not a mailbox table, and mailboxes reported as free
    // are skipped with it. If nothing remains, `any` stays false and the section says it is empty.
    if (!mailbox || mailbox->Free()) continue;
    any = true;
    html.Heading(3, mailbox->GetDescription());
    html.Fields(*mailbox);
  }
  if (!any) html.Paragraph(Tr("(пусто)"));
}

void Messages(Html& html, ZR_BASE& base, const MessageFolderView& folder) {
  const ZR_TABLE* all = base.TopTable("MSGTABLES");
  html.Heading(2, all->GetDescription());
  std::vector<std::vector<std::string>> rows;
  for (const auto& entry : all->fields) {
    const ZR_TABLE& table = *AsTable(*entry);
    // Relies on each entry being a table that has the field SoundFieldKey names; neither pointer
    // is checked.
    const std::string file = table.FindField(SoundFieldKey(table))->GetValue();
    if (file.empty() || file == "-") continue;
    // This text stays unless the folder knows the file's size, so a message whose file is absent
    // still gets a row.
    std::string length = Tr("нет файла");
    if (const std::optional<uint64_t> bytes = folder.UnitBytes({SoundFolderName(table), file})) {
      char seconds[32];
      // Length is the size divided by the bytes per second, to one decimal. The cast makes it a
      // floating-point division: a file of two and a half times the rate shows 2.5, not 2.
      std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(*bytes) / kUnitBytesPerSecond);
      length = seconds;
    }
    rows.push_back({table.GetDescription(), file, length});
  }
  if (rows.empty()) {
    html.Paragraph(Tr("(пусто)"));
  } else {
    html.Table({Tr("Сообщение"), Tr("Имя файла"), Tr("Длительность, с")}, rows);
  }
}

void Findings(Html& html, const std::vector<Finding>& findings) {
  html.Heading(2, Tr("Проверка базы"));
  std::vector<std::vector<std::string>> rows;
  for (const Finding& finding : findings) {
    // A finding may lack a table or a field. Its cell is then empty, which keeps the message in
    // the fourth column.
    rows.push_back({LevelCaption(finding.level), finding.table ? finding.table->GetDescription() : "",
                    finding.field ? finding.field->caption : "", finding.message});
  }
  if (rows.empty()) {
    html.Paragraph(Tr("Проверка ничего не нашла"));
  } else {
    html.Table({"", Tr("Таблица"), Tr("Поле"), Tr("Что не так и что сделать")}, rows);
  }
}

// The kept test calls with what each does now, and what none of them reaches.
void Scenarios(Html& html, ZR_BASE& base, const MessageFolderView& folder, const std::vector<CallScenario>& scenarios) {
  if (scenarios.empty()) return;
  html.Heading(2, Tr("Пробные звонки"));
  // Results are matched to scenarios by index below, so there must be one for each scenario, in
  // the same order.
  const std::vector<ScenarioResult> results = RunScenarios(base, scenarios, &folder);
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < scenarios.size(); ++i) {
    const CallScenario& s = scenarios[i];
    // The plus binds tighter than the conditional, so the end actually reached is added only to a
    // failed result.
    rows.push_back({s.name, std::to_string(s.port), CallMomentText(s.at), CallEventsText(s.events), ExpectedEndText(s, results[i]),
                    results[i].passed ? Tr("верно") : Tr("НЕВЕРНО: ") + results[i].walk.end});
  }
  html.Table({Tr("Имя"), Tr("Порт"), Tr("Время"), Tr("Нажатия"), Tr("Ожидается"), Tr("Результат")}, rows);
  std::string unreached;
  // Works from the walks already made in `results`, so the calls are not run again. The separator
  // goes in front of each line but the first.
  for (const std::string& line : UnreachedByScenarios(base, results)) unreached += (unreached.empty() ? "" : "; ") + line;
  if (!unreached.empty()) html.Paragraph(std::string(Tr("Ни одна проверка не доходит до:")) + " " + unreached);
}

}  // namespace

// Each character is replaced once and the inserted entities are not scanned again, so ampersands
// are not doubled within one call. Going byte by byte is sound for UTF-8, whose multi-byte
// characters contain no ASCII bytes. Single quotes are left as they are, so an attribute holding
// the result must be in double quotes.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br>"; break;
      default: out += c;
    }
  }
  return out;
}

// The base, flow, folder and findings pointers must be set, as they are dereferenced without a
// check. Scenarios may be null, and an empty `flowImage` leaves out the picture's section.
std::string ReportHtml(const ReportInput& input) {
  ZR_BASE& base = *input.base;
  const CallFlow& flow = *input.flow;
  // The flow has its menus among its nodes, so their numbers are picked out here in node order,
  // which becomes their order in the report.
  std::vector<int> menus;
  for (const FlowNode& node : flow.nodes) {
    if (node.kind == FlowKind::Menu) menus.push_back(node.number);
  }
  Html html;
  html.Raw("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(input.fileName) +
           "</title></head><body>\n");
  Unit(html, input);
  Sysparam(html, base);
  Timetables(html, base, flow);
  Reached(html, base, "PROFILES", flow.profiles);
  Reached(html, base, "MENUS", menus);
  Mailboxes(html, base);
  Messages(html, base, *input.folder);
  Findings(html, *input.findings);
  if (input.scenarios) Scenarios(html, base, *input.folder, *input.scenarios);
  if (!input.flowImage.empty()) {
    html.Heading(2, Tr("Схема вызовов"));
    // The source is either embedded image data or the name of a resource the PDF document holds;
    // both are written the same way.
    html.Raw("<p><img src=\"" + HtmlEscape(input.flowImage) + "\"></p>\n");
  }
  html.Raw("</body></html>\n");
  return html.Take();
}

}  // namespace zr
