/*
 * Turns three parts of a base (mailboxes, number groups, menu keys) into CSV text and reads such
 * text back. ExportList writes a header and one row for each entry in use. ImportList parses the
 * text, matches its header with the columns of the kind, and has RowSettings turn each row into
 * field values. Those values are first set in a copy of the base, and only when no row was refused
 * are they set in the base itself, so a refused list changes nothing. Column and key names are
 * held in Russian and translated only for output and messages.
 */
#include "lists.h"

#include <csv.h>

#include <algorithm>
#include <map>

#include "i18n/tr.h"
#include "model/action.h"
#include "model/compare.h"
#include "model/field_types.h"
#include "model/refusal.h"
#include "model/schema.h"
#include "model/text.h"
#include "platform/path_text.h"

namespace zr::session {

namespace {

// A column by its Russian name; the header may name it in English too.
struct Column {
  // Also the key under which ImportList stores a row's cell, so RowSettings has to ask for it in
  // exactly this spelling.
  const char* name;
  // A list without this column is refused as a whole; without an optional one, the fields behind
  // it keep their values.
  bool required;
};

const std::vector<Column>& ColumnsOf(ListKind kind) {
  static const std::vector<Column> mailboxes = {
      {TrLater("номер"), true}, {TrLater("владелец"), false}, {TrLater("пароль"), false}, {TrLater("приветствие"), false}};
  static const std::vector<Column> groups = {{TrLater("группа"), true}, {TrLater("номера"), true}};
  static const std::vector<Column> keys = {{TrLater("меню"), true}, {TrLater("клавиша"), true}, {TrLater("действие"), true}};
  switch (kind) {
    case ListKind::Mailboxes: return mailboxes;
    case ListKind::NumberGroups: return groups;
    case ListKind::MenuKeys: return keys;
  }
  // Reached only by a value outside the cases above; it gives the function a result on that path
  // too.
  return keys;
}

// A menu's keys: the name in a list (Russian for the two words) and the field.
struct Key {
  const char* name;
  const char* field;
};
const std::vector<Key>& MenuKeys() {
  // The order here is the order of a menu's rows in an exported list: 1 to 9, then 0, the two
  // signs, and the two words.
  static const std::vector<Key> keys = {
      {"1", "ActionDTMF[1]"}, {"2", "ActionDTMF[2]"}, {"3", "ActionDTMF[3]"}, {"4", "ActionDTMF[4]"},
      {"5", "ActionDTMF[5]"}, {"6", "ActionDTMF[6]"}, {"7", "ActionDTMF[7]"}, {"8", "ActionDTMF[8]"},
      {"9", "ActionDTMF[9]"}, {"0", "ActionDTMF[0]"}, {"*", "ActionSTAR"},   {"#", "ActionPOUND"},
      {TrLater("таймаут"), "ActionTO"}, {TrLater("факс"), "ActionFAX"}};
  return keys;
}

// Whether `text` is the Russian word `russian` or its English, in any letter case.
bool Names(std::string_view text, const char* russian) {
  // With no English text to be had, only the name as given can match.
  const char* english = EnglishText(russian);
  return SameKey(text, russian) || (english && SameKey(text, english));
}

std::string Trimmed(const std::string& text) {
  const size_t from = text.find_first_not_of(" \t");
  // Text of nothing but spaces and tabs counts as empty, which an import takes as "keep the
  // value".
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(" \t") - from + 1);
}

// The tables "NAME(0)", "NAME(1)"... of a container, as far as the base has them.
std::vector<ZR_TABLE*> Numbered(ZR_BASE& base, const std::string& name) {
  std::vector<ZR_TABLE*> tables;
  // The first number without a table ends the search, so tables after a gap in the numbering are
  // not returned.
  for (int n = 0;; ++n) {
    ZR_TABLE* table = base.FindTable(name + "(" + std::to_string(n) + ")");
    if (!table) return tables;
    tables.push_back(table);
  }
}

// A value as a cell shows it: none is an empty cell.
std::string Cell(const ZR_RECORD& field) {
  const std::string value = field.GetValue();
  return value == "-" ? "" : value;
}

void WriteRow(std::string& out, const std::vector<std::string>& cells, char separator) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out += separator;
    // Quoted always, quotes doubled: libcsv's writer.
    std::string quoted(cells[i].size() * 2 + 2, '\0');
    // The buffer covers the worst case, a cell made only of quotes: each is doubled and two
    // enclose them. For a"b it has 8 bytes, csv_write uses 6 ("a""b"), and the resize cuts the
    // rest.
    quoted.resize(csv_write(quoted.data(), quoted.size(), cells[i].data(), cells[i].size()));
    out += quoted;
  }
  out += "\r\n";
}

// The rows of a CSV text, as libcsv reads it.
struct Rows {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  // libcsv calls this at the end of each cell and End at the end of each row; `self` is the Rows
  // given to csv_parse. A null cell becomes an empty one, so the row keeps its number of cells.
  static void Field(void* data, size_t size, void* self) {
    static_cast<Rows*>(self)->row.emplace_back(data ? static_cast<const char*>(data) : "", data ? size : 0);
  }
  static void End(int, void* self) {
    auto* rows = static_cast<Rows*>(self);
    // A blank line is no row.
    if (!(rows->row.size() == 1 && rows->row[0].empty())) rows->rows.push_back(std::move(rows->row));
    // Needed in both cases: a skipped blank row still holds its one cell, and a moved-from vector
    // has no promised content.
    rows->row.clear();
  }
};

// The rows of `text`, or why it is no CSV.
std::optional<Rows> ParseCsv(std::string_view text, std::string& error) {
  // The byte order mark would otherwise become part of the first column's name, and the header
  // would not be recognised.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The separator is the header's: a Russian spreadsheet writes ';'.
  const std::string_view header = text.substr(0, text.find('\n'));
  // A tie goes to the comma, also when there is neither sign. "меню;клавиша;действие" has two
  // semicolons against no comma, so ';' is taken.
  const char separator = std::count(header.begin(), header.end(), ';') > std::count(header.begin(), header.end(), ',') ? ';' : ',';
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
    error = Tr("нет памяти для разбора списка");
    return std::nullopt;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  Rows rows;
  // csv_parse stops early at a malformed quote and then returns less than the size. csv_fini
  // delivers a last row that has no line break and, with CSV_STRICT_FINI, fails on a quote left
  // open.
  const bool parsed = csv_parse(&parser, text.data(), text.size(), Rows::Field, Rows::End, &rows) == text.size() &&
                      csv_fini(&parser, Rows::Field, Rows::End, &rows) == 0;
  // The error is read from the parser, so this has to come before csv_free.
  if (!parsed) error = std::string(Tr("список не читается как CSV: ")) + csv_strerror(csv_error(&parser));
  csv_free(&parser);
  if (!parsed) return std::nullopt;
  return rows;
}

// What a row sets: the field and its text.
struct Setting {
  // Both pointers lead into the base given to RowSettings, which for an import is the trial copy;
  // they are valid only as long as it lives.
  ZR_TABLE* table;
  ZR_RECORD* field;
  std::string text;
  // The column's name in the interface language, for the message when the value is refused.
  std::string column;
};

// The settings of one row, or why the row is refused.
std::vector<Setting> RowSettings(ZR_BASE& base, const std::filesystem::path& messageFolder, ListKind kind,
                                 const std::map<std::string, std::string>& cells, std::string& refusal) {
  // A column the list does not have reads as an empty cell, so both leave the field alone.
  const auto cell = [&](const char* column) {
    const auto it = cells.find(column);
    return it == cells.end() ? std::string() : Trimmed(it->second);
  };
  // The name `pattern` makes of the row's number in `column` ("MAILBOX(%1)": "MAILBOX(5)"),
  // or "" with the refusal said when the number is none or `exists` knows no such name.
  const auto numbered = [&](const char* column, const char* pattern, const auto& exists) {
    const std::string text = cell(column);
    // At most three digits, which also keeps std::stoi within range. Going through a number drops
    // leading zeros: "05" gives "MAILBOX(5)", while "-1" and "1000" are refused.
    const bool digits = !text.empty() && text.size() < 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::string name = digits ? Format(pattern, {std::to_string(std::stoi(text))}) : "";
    if (!name.empty() && exists(name)) return name;
    refusal = Format(Tr("%1: нет такого номера: «%2»"), {Tr(column), text});
    return std::string();
  };
  const auto table = [&](const std::string& name) { return base.FindTable(name) != nullptr; };
  std::vector<Setting> settings;
  // An empty cell never clears a value. A list exported without passwords can therefore be
  // imported again and the passwords in the base stay as they are.
  const auto add = [&](ZR_TABLE* table, const char* key, const char* column, std::string text) {
    if (text.empty()) return;  // kept
    if (ZR_RECORD* field = table->FindField(key)) settings.push_back({table, field, std::move(text), Tr(column)});
  };
  switch (kind) {
    case ListKind::Mailboxes: {
      const std::string name = numbered("номер", "MAILBOX(%1)", table);
      if (name.empty()) return {};
      ZR_TABLE* box = base.FindTable(name);
      add(box, "OwnerNum", "владелец", cell("владелец"));
      add(box, "Pwd", "пароль", cell("пароль"));
      const std::string greeting = cell("приветствие");
      // "-" stands for no greeting, so there is no file to look for, but unlike an empty cell it
      // is still set.
      if (!greeting.empty() && greeting != "-") {
        std::error_code ec;
        // The name is checked first, so one that is not a plain file name never becomes part of a
        // path. With the error code, a folder that cannot be read gives a refusal of this row and
        // not an exception.
        if (!IsPlainFileName(greeting) ||
            !std::filesystem::is_regular_file(messageFolder / SoundFolderName(*box) / PathOf(greeting), ec)) {
          refusal = Format(Tr("%1: в папке %2 нет файла %3"), {Tr("приветствие"), SoundFolderName(*box), greeting});
          return {};
        }
      }
      add(box, "Greet", "приветствие", greeting);
      break;
    }
    case ListKind::NumberGroups: {
      ZR_TABLE* groups = base.FindTable("EXTTABLE");
      // The lookup also covers a base without EXTTABLE: `groups` is null, no name exists, and the
      // row is refused before `groups` is used.
      const std::string key =
          numbered("группа", "ExtTable[%1]", [&](const std::string& name) { return groups && groups->FindField(name); });
      if (key.empty()) return {};
      add(groups, key.c_str(), "номера", cell("номера"));
      break;
    }
    case ListKind::MenuKeys: {
      const std::string menuName = numbered("меню", "MENU(%1)", table);
      if (menuName.empty()) return {};
      ZR_TABLE* menu = base.FindTable(menuName);
      const std::string name = cell("клавиша");
      const auto key = std::find_if(MenuKeys().begin(), MenuKeys().end(), [&](const Key& k) { return Names(name, k.name); });
      if (key == MenuKeys().end()) {
        refusal = Format(Tr("%1: нет такой клавиши: «%2» (есть 0–9, *, #, таймаут, факс)"), {Tr("клавиша"), name});
        return {};
      }
      ZR_RECORD* field = menu->FindField(key->field);
      const auto* action = field ? dynamic_cast<const ZR_ACTION*>(field->type.get()) : nullptr;
      std::string text = cell("действие");
      // Text that begins with a digit is taken as the action's code and goes to SetValue as it is;
      // other text is read as the words an export writes and turned into the code.
      if (action && !text.empty() && !(text[0] >= '0' && text[0] <= '9')) {
        const std::optional<std::string> code = ActionCodeFromWords(*action, text);
        if (!code) {
          refusal = Format(Tr("%1: «%2» — не действие этой клавиши"), {Tr("действие"), text});
          return {};
        }
        text = *code;
      }
      add(menu, key->field, "действие", text);
      break;
    }
  }
  return settings;
}

}  // namespace

const std::vector<std::string>& ListKindNames() {
  static const std::vector<std::string> names = {"mailboxes", "number-groups", "menu-keys"};
  return names;
}

std::optional<ListKind> ListKindOf(const std::string& name) {
  const auto& names = ListKindNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  // The position becomes the enum value, so the names in ListKindNames have to stand in the order
  // of ListKind's values.
  return static_cast<ListKind>(it - names.begin());
}

std::string ListKindText(ListKind kind) {
  switch (kind) {
    case ListKind::Mailboxes: return Tr("почтовые ящики");
    case ListKind::NumberGroups: return Tr("группы номеров");
    case ListKind::MenuKeys: return Tr("клавиши меню");
  }
  return "";
}

std::string ExportList(ZR_BASE& base, ListKind kind, const ExportOptions& options) {
  std::string out;
  std::vector<std::string> header;
  for (const Column& column : ColumnsOf(kind)) {
    // The header and the rows leave out the password under the same option; if only one did, the
    // cells would no longer stand under their columns.
    if (kind == ListKind::Mailboxes && std::string(column.name) == "пароль" && !options.passwords) continue;
    header.push_back(Tr(column.name));
  }
  WriteRow(out, header, options.separator);
  switch (kind) {
    case ListKind::Mailboxes:
      for (ZR_TABLE* box : Numbered(base, "MAILBOX")) {
        const std::string owner = Cell(*box->FindField("OwnerNum")), greeting = Cell(*box->FindField("Greet"));
        // A mailbox with neither owner nor greeting counts as unused, even if it has a password.
        if (owner.empty() && greeting.empty()) continue;
        // The number is cut out of the table's name: "MAILBOX(12)" has 11 characters, so 2 are
        // taken from position 8, giving "12".
        std::vector<std::string> row = {box->name.substr(8, box->name.size() - 9), owner};
        if (options.passwords) row.push_back(Cell(*box->FindField("Pwd")));
        row.push_back(greeting);
        WriteRow(out, row, options.separator);
      }
      break;
    case ListKind::NumberGroups:
      if (ZR_TABLE* groups = base.FindTable("EXTTABLE")) {
        // Stops at the first index without a field; a group with no numbers is passed over but
        // does not end the loop.
        for (int n = 0; ZR_RECORD* field = groups->FindField("ExtTable[" + std::to_string(n) + "]"); ++n) {
          if (!Cell(*field).empty()) WriteRow(out, {std::to_string(n), Cell(*field)}, options.separator);
        }
      }
      break;
    case ListKind::MenuKeys:
      for (ZR_TABLE* menu : Numbered(base, "MENU")) {
        for (const Key& key : MenuKeys()) {
          const ZR_RECORD* field = menu->FindField(key.field);
          const auto* action = field ? dynamic_cast<const ZR_ACTION*>(field->type.get()) : nullptr;
          // The profile's default is no action of the menu's own.
          if (!action || field->GetValue() == "00") continue;
          // "MENU(3)" gives "3" the same way. The action is written in words, which RowSettings
          // turns back into a code.
          WriteRow(out, {menu->name.substr(5, menu->name.size() - 6), Tr(key.name), action->GetWords()}, options.separator);
        }
      }
      break;
  }
  return out;
}

ImportResult ImportList(ZR_BASE& base, const std::filesystem::path& messageFolder, ListKind kind, const std::string& csv) {
  ImportResult result;
  if (csv.size() > kLargestList) {
    result.refused.push_back(Format(Tr("список больше %1 МБ"), {std::to_string(kLargestList >> 20)}));
    return result;
  }
  std::string error;
  const std::optional<Rows> rows = ParseCsv(csv, error);
  if (!rows || rows->rows.empty()) {
    result.refused.push_back(rows ? Tr("список пуст: нет даже строки с названиями столбцов") : error);
    return result;
  }
  // The header names each column, in either language.
  std::vector<const char*> columns;
  // Unknown and absent columns are all gathered before returning, so the user sees the header's
  // problems at once. Rows are not looked at until the header is right.
  for (const std::string& name : rows->rows[0]) {
    const auto& known = ColumnsOf(kind);
    const auto it = std::find_if(known.begin(), known.end(), [&](const Column& c) { return Names(Trimmed(name), c.name); });
    if (it == known.end()) {
      result.refused.push_back(Format(Tr("строка 1: неизвестный столбец «%1»"), {name}));
      continue;
    }
    columns.push_back(it->name);
  }
  for (const Column& column : ColumnsOf(kind)) {
    // This compares pointers, not text. It works because `columns` holds the very pointers of the
    // static list that ColumnsOf returns.
    if (column.required && std::find(columns.begin(), columns.end(), column.name) == columns.end()) {
      result.refused.push_back(Format(Tr("строка 1: нет столбца «%1»"), {Tr(column.name)}));
    }
  }
  if (!result.refused.empty()) return result;
  // The header is not counted. The number stays in the result even when rows are refused below.
  result.rows = static_cast<int>(rows->rows.size()) - 1;

  // Every row set in a copy first: the base changes only when all of them take.
  const std::unique_ptr<ZR_BASE> trial = CopyOfBase(base);
  std::vector<std::vector<Setting>> all;
  for (size_t r = 1; r < rows->rows.size(); ++r) {
    // The header is row 1, so the first row of data is reported as row 2.
    const std::string line = Format(Tr("строка %1: "), {std::to_string(r + 1)});
    if (rows->rows[r].size() != columns.size()) {
      result.refused.push_back(line + Format(Tr("%1 ячеек вместо %2"), {std::to_string(rows->rows[r].size()), std::to_string(columns.size())}));
      continue;
    }
    std::map<std::string, std::string> cells;
    // Keyed by the Russian name whichever language the header used, since `columns` took its names
    // from ColumnsOf.
    for (size_t c = 0; c < columns.size(); ++c) cells[columns[c]] = rows->rows[r][c];
    std::string refusal;
    std::vector<Setting> settings = RowSettings(*trial, messageFolder, kind, cells, refusal);
    if (!refusal.empty()) {
      result.refused.push_back(line + refusal);
      continue;
    }
    // Set at once, so later rows are checked against a copy that already holds the earlier ones. A
    // value refused without a reason is reported by its own text.
    for (const Setting& s : settings) {
      bool taken = false;
      const std::string why = RefusalsOf([&] { taken = s.field->SetValue(s.text); });
      if (!why.empty() || !taken) result.refused.push_back(line + s.column + ": " + (why.empty() ? s.text : Trimmed(why)));
    }
    all.push_back(std::move(settings));
  }
  if (!result.refused.empty()) return result;
  for (const std::vector<Setting>& settings : all) {
    // The settings point into the copy, so table and field are looked up again in the base by name
    // and key. The order is that of the trial, so if two rows set the same field, the later one
    // stands.
    for (const Setting& s : settings) base.FindTable(s.table->name)->FindField(s.field->key)->SetValue(s.text);
  }
  return result;
}

}  // namespace zr::session
