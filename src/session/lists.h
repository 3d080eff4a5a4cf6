// The lists people keep in spreadsheets, in and out of a base as CSV: the mailboxes
// (number, owner, password, greeting file), the groups of permitted numbers, and a menu's
// keys with their actions in words. zrtool export/import and the window's Файл → Экспорт /
// Импорт are this.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/base.h"

namespace zr::session {

enum class ListKind { Mailboxes, NumberGroups, MenuKeys };

// "mailboxes", "number-groups", "menu-keys".
const std::vector<std::string>& ListKindNames();
std::optional<ListKind> ListKindOf(const std::string& name);
// "почтовые ящики", "группы номеров", "клавиши меню": for people.
std::string ListKindText(ListKind kind);

struct ExportOptions {
  bool passwords = false;  // the mailboxes' passwords are a column only when asked for
  char separator = ',';    // or ';', as a Russian spreadsheet writes
};

// The list as CSV in UTF-8: a header row naming the columns in the program's language,
// then a row for each mailbox with an owner or greeting, each group with numbers, each
// menu key with an action of its own.
std::string ExportList(ZR_BASE& base, ListKind kind, const ExportOptions& options = {});

struct ImportResult {
  int rows = 0;                      // the list's rows, the header aside
  std::vector<std::string> refused;  // "строка 3: владелец: ...", one a refused value or row
  bool done() const { return refused.empty(); }
};

// Sets the list's values in `base` (a greeting must be in the mailbox's folder under
// `messageFolder`): every row, or none when any is refused. The text is UTF-8 with or
// without a byte-order mark, comma- or semicolon-separated, its header naming the columns
// in either language; an empty cell keeps the value, "-" clears it.
ImportResult ImportList(ZR_BASE& base, const std::filesystem::path& messageFolder, ListKind kind, const std::string& csv);

// The largest list read: a spreadsheet of a site, not a database.
inline constexpr size_t kLargestList = 1 << 20;

}  // namespace zr::session
