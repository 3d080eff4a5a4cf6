/*
 * Checks a base against its message folder and returns what a user should correct, as findings
 * that point at the table and, where there is one, the field concerned. CheckBase traces the call
 * flow and lists the folder once, keeps both in a Check, and runs the passes one after another
 * over it; they add their findings to the same list, which stays in pass order and is not sorted
 * by level. Passes that start from the flow judge what calls can reach, while the file and
 * unreached passes go through whole containers, so a new rule must choose between the two.
 */
#include "consistency.h"

#include <map>
#include <set>
#include <tuple>

#include "call_flow.h"
#include "dial_entries.h"
#include "field_types.h"
#include "i18n/tr.h"

namespace zr {

namespace {

std::string N(int64_t n) { return std::to_string(n); }

// State shared by the passes. CheckBase fills it by position, so the order of the fields matters.
// The findings point into the base's tables and own none of them.
struct Check {
  ZR_BASE& base;
  const MessageFolderView& folder;
  CallFlow flow;
  std::vector<MessageFolderView::File> files;             // listed once: it reads the disk
  std::set<std::pair<std::string, std::string>> present;  // folder, name
  std::vector<Finding> findings;
  // What was already reported. The flow may bring a pass to the same field more than once, and the
  // same words about it are then added once.
  std::set<std::tuple<ZR_TABLE*, ZR_RECORD*, std::string>> said;

  // The level is not part of the key: if the same text came twice for a field with different
  // levels, the first would stay.
  void Add(Level level, ZR_TABLE* table, ZR_RECORD* field, const std::string& message) {
    if (said.emplace(table, field, message).second) findings.push_back({level, table, field, message});
  }
  ZR_TABLE* Entry(const char* container, int n) const { return EntryOf(base, container, n); }
  ZR_TABLE* Message(int n) const { return Entry("MSGTABLES", n); }
  // The file a message table or mailbox names, "-" for none.
  static std::string FileOf(const ZR_TABLE& table) {
    // A table without a sound field is treated like one with no file chosen, so callers test for
    // "-" alone.
    const ZR_RECORD* field = table.FindField(SoundFieldKey(table));
    return field ? field->GetValue() : "-";
  }
  bool Present(const ZR_TABLE& table, const std::string& name) const {
    return present.count({SoundFolderName(table), name}) > 0;
  }
};

std::string Quoted(const ZR_TABLE& table) { return "«" + table.GetDescription() + "»"; }
// A message by its caption: its label would add the file name, or "-".
std::string QuotedMessage(const ZR_TABLE& message) { return "«" + message.description + "»"; }

// A table set up by the user: some value differs from a new table of its kind.
bool SetUp(const ZR_TABLE& table, const ZR_TABLE& fresh) {
  // Fields are paired by position, which works because the fresh table is of the same kind and
  // built for the same device type. Fields beyond the shorter table are not compared.
  for (int i = 0; i < table.FieldCount() && i < fresh.FieldCount(); ++i) {
    if (table.FieldAt(i)->GetValue() != fresh.FieldAt(i)->GetValue()) return true;
  }
  return false;
}

// Every language a menu can be played in has a message with a file.
void MenuMessages(Check& c) {
  for (const MenuVisit& visit : c.flow.visits) {
    ZR_TABLE* menu = c.Entry("MENUS", visit.menu);
    // The field holds a message number: for language 2 it is "MsgLng2", and a value of 5 leads to
    // entry 5 of MSGTABLES. A menu, field or message that is not found ends the check of this
    // visit without a finding.
    ZR_RECORD* field = menu ? menu->FindField("MsgLng" + N(visit.language)) : nullptr;
    ZR_TABLE* message = field ? c.Message(field->type->GetValueInt()) : nullptr;
    if (!message) continue;
    const std::string file = Check::FileOf(*message);
    const std::string where = Quoted(*menu) + Tr(" на языке ") + N(visit.language) + Tr(" играет ") + QuotedMessage(*message);
    if (file == "-") {
      c.Add(Level::Error, menu, field, where + Tr(", у которого нет файла: задайте файл сообщения или выберите другое"));
    } else if (!c.Present(*message, file)) {
      // Reported at the menu's field, because the choice of message can be changed there.
      // MessageFiles reports the same missing file at the message's own table, and both findings
      // stay since their tables differ.
      c.Add(Level::Error, menu, field, where + Tr(", а его файла ") + file + Tr(" нет в папке сообщений: выберите файл заново"));
    }
  }
}

// A kind without facts counts as taking no number, so FixedNumbers passes over it.
NumberUse NumberOf(const std::string& kind) {
  const KindFacts* facts = FactsOfKind(kind);
  return facts ? facts->number : NumberUse::None;
}

// Transfers and mailbox actions to a fixed number have a number, and a mailbox's number
// is some mailbox's owner.
void FixedNumbers(Check& c) {
  // Owner numbers are gathered from all mailboxes first, so an action may name a mailbox anywhere
  // in the container. The loop ends at the first index without an entry.
  std::set<std::string> owners;
  for (int n = 0; ZR_TABLE* mailbox = c.Entry("MAILBOXES", n); ++n) {
    const ZR_RECORD* owner = mailbox->FindField("OwnerNum");
    if (owner && owner->GetValue() != "-") owners.insert(owner->GetValue());
  }
  for (const ActionSite& site : c.flow.actions) {
    // The result is used without a null test, so the flow's action sites must be fields whose type
    // is a ZR_ACTION.
    const auto* action = dynamic_cast<const ZR_ACTION*>(site.field->type.get());
    const NumberUse use = NumberOf(action->name);
    if (use == NumberUse::None) continue;
    const std::string number = action->argument ? action->argument->GetDisplayText() : std::string();
    const std::string caption = action->GetDescription();
    // A missing number is an error for any kind that takes one; the owner is looked up for mailbox
    // actions alone. With 214 as the one owner, a mailbox action to 215 gets the warning and a
    // transfer to 215 gets none.
    if (number.empty()) {
      c.Add(Level::Error, site.field->table, site.field, caption + Tr(": номер не задан — укажите номер"));
    } else if (use == NumberUse::Mailbox && owners.count(number) == 0) {
      c.Add(Level::Warning, site.field->table, site.field,
            caption + Tr(": нет почтового ящика с номером владельца ") + number + Tr(" — создайте ящик или исправьте номер"));
    }
  }
}

// A dial string's message has a file and its menu was set up.
void DialStrings(Check& c, const ZR_TABLE& freshMenu) {
  for (const ActionSite& site : c.flow.actions) {
    const auto* action = dynamic_cast<const ZR_ACTION*>(site.field->type.get());
    if (action->name != "ACTION_DIAL" || !action->argument) continue;
    for (const DialToken& token : SplitDialString(action->argument->entries, action->argument->GetDisplayText())) {
      // Parts of the string that match no entry name neither a message nor a menu.
      if (!token.entry) continue;
      if (token.entry->key == "ENTRY_PLAYMSG") {
        const ZR_TABLE* message = c.Message(std::stoi(token.argument));
        if (message && Check::FileOf(*message) == "-") {
          c.Add(Level::Warning, site.field->table, site.field,
                Tr("Строка набора проигрывает ") + QuotedMessage(*message) +
                    Tr(", у которого нет файла: задайте файл сообщения или исправьте строку"));
        }
      } else if (token.entry->key == "ENTRY_TOMENU") {
        const ZR_TABLE* menu = c.Entry("MENUS", std::stoi(token.argument));
        if (menu && !SetUp(*menu, freshMenu)) {
          c.Add(Level::Warning, site.field->table, site.field,
                Tr("Строка набора переходит к ") + Quoted(*menu) + Tr(", которое не настроено: настройте меню или исправьте строку"));
        }
      }
    }
  }
}

// Working days start before they end (a day off is 00:00 to 00:00); holidays in use end
// after they start.
void Timetables(Check& c) {
  // Timetables that the flow does not use are not judged, however they are filled in.
  for (int n : c.flow.timetables) {
    ZR_TABLE* table = c.Entry("TIMETABLES", n);
    for (int d = 1; d <= 7; ++d) {
      ZR_RECORD* start = table->FindField("DayStart[" + N(d) + "]");
      const ZR_RECORD* end = table->FindField("DayEnd[" + N(d) + "]");
      // Equal times count as wrong too, unless the day is off. The stored texts are compared, not
      // numbers, so this depends on a stored form whose text order is the order of time.
      if (!DayOff(*table, d) && start->GetValue() >= end->GetValue()) {
        c.Add(Level::Warning, table, start,
              start->caption + Tr(": начало (") + start->GetDisplayText() + Tr(") не раньше конца (") + end->GetDisplayText() +
                  Tr(") — исправьте время; для выходного дня отметьте «выходной» (00:00–00:00)"));
      }
    }
    for (int h = 0; h < 10; ++h) {
      if (table->FindField("UseHoliday[" + N(h) + "]")->GetValue() == "0") continue;
      const ZR_RECORD* start = table->FindField("HolidayStart[" + N(h) + "]");
      ZR_RECORD* end = table->FindField("HolidayEnd[" + N(h) + "]");
      // The advice splits the span at the year's end: from 30.12 to 02.01 becomes 30.12–31.12 and
      // 01.01–02.01. In the text %2 is the end and %3 the start, the reverse of their order in the
      // fields.
      if (HolidayBackwards(*table, h)) {
        // A span without a year may or may not wrap on a unit: two holidays work on every one.
        c.Add(Level::Warning, table, end,
              Format(Tr("Праздник %1: конец (%2) раньше начала (%3), и такой праздник не действует ни в один день. "
                        "Праздник через Новый год введите двумя: %3–31.12 и 01.01–%2 (кнопка «Разделить через Новый "
                        "год» на странице «Праздники»)"),
                     {N(h), end->GetDisplayText(), start->GetDisplayText()}));
      }
    }
  }
}

// The tables with a sound, by the sub-folder of their file.
std::map<std::string, ZR_TABLE*> SoundTables(Check& c) {
  // Keyed by sub-folder so that a file on disk leads back to its table. This needs a different
  // sub-folder for each table, as a later one would replace an earlier one.
  std::map<std::string, ZR_TABLE*> tables;
  for (const char* container : {"MSGTABLES", "MAILBOXES"}) {
    for (int n = 0; ZR_TABLE* table = c.Entry(container, n); ++n) tables[SoundFolderName(*table)] = table;
  }
  return tables;
}

// Every file named is in the folder and the converter takes it; every file in the
// folder is named; together they fit into the unit.
void MessageFiles(Check& c) {
  const std::map<std::string, ZR_TABLE*> tables = SoundTables(c);
  // Sums the converted size, not the size on disk, of files that are present and convertible; the
  // others are reported and add nothing.
  uint64_t total = 0;
  for (const auto& [folderName, table] : tables) {
    const std::string file = Check::FileOf(*table);
    if (file == "-") continue;
    ZR_RECORD* field = table->FindField(SoundFieldKey(*table));
    if (!c.Present(*table, file)) {
      c.Add(Level::Error, table, field, Tr("Файла ") + file + Tr(" нет в папке сообщений: выберите файл заново"));
      continue;
    }
    const std::optional<uint64_t> bytes = c.folder.UnitBytes({folderName, file});
    if (!bytes) {
      c.Add(Level::Error, table, field, Tr("Файл ") + file + Tr(" нельзя преобразовать для устройства: выберите другой файл"));
      continue;
    }
    total += *bytes;
  }
  // The opposite direction, from disk to base. A file whose sub-folder belongs to no table is
  // reported at the message container, since there is no closer place for it.
  for (const MessageFolderView::File& file : c.files) {
    auto it = tables.find(file.folder);
    if (it != tables.end() && Check::FileOf(*it->second) == file.name) continue;
    ZR_TABLE* owner = it != tables.end() ? it->second : c.base.TopTable("MSGTABLES");
    c.Add(Level::Note, owner, nullptr,
          Tr("Файл ") + file.folder + "/" + file.name + Tr(" в папке сообщений не назначен: он не будет записан в устройство"));
  }
  // A unit's free space counts the files it holds now, which a write replaces: only the
  // whole room makes this an error.
  ZR_TABLE* messages = c.base.TopTable("MSGTABLES");
  const uint64_t room = c.base.Type().messageBytes;
  // Whole minutes, rounded down, for the texts. The test against the room below uses bytes, so the
  // rounding does not affect it.
  const std::string minutes = N(static_cast<int64_t>(total / kUnitBytesPerMinute));
  if (total > room) {
    c.Add(Level::Error, messages, nullptr,
          Tr("Файлы сообщений займут ") + minutes + Tr(" мин., а в устройстве помещается ") +
              N(static_cast<int64_t>(room / kUnitBytesPerMinute)) + Tr(" мин.: сократите или уберите сообщения"));
    // Files that exceed the whole room cannot fit whatever is replaced, so the warning about free
    // space would add nothing.
    return;
  }
  const ZR_TABLE& info = *c.base.deviceInfo;
  // A serial number of "0" is taken to mean that no unit's information was read, and the free
  // minutes then say nothing.
  const bool read = info.FindField("SerialNum")->GetValue() != "0";
  const int64_t free = static_cast<ZR_TABLE_DEVICEINFO&>(*c.base.deviceInfo).FreeMinutes();
  // Compared in whole minutes: with 10 free, files of 10.9 minutes pass and files of 11 give the
  // warning.
  if (read && total / kUnitBytesPerMinute > static_cast<uint64_t>(free)) {
    c.Add(Level::Warning, messages, nullptr,
          Tr("Файлы сообщений займут ") + minutes + Tr(" мин., а при последнем подключении в устройстве было свободно ") + N(free) +
              Tr(" мин.: запись поместится, только если заменит сообщения, которые уже есть в устройстве"));
  }
}

// Menus and profiles someone set up that no caller can reach.
void Unreached(Check& c, const ZR_TABLE& freshMenu, const ZR_TABLE& freshProfile) {
  // A menu can be visited in several languages, and the set reduces that to its number.
  std::set<int> menus, profiles(c.flow.profiles.begin(), c.flow.profiles.end());
  for (const MenuVisit& visit : c.flow.visits) menus.insert(visit.menu);
  for (int n = 0; ZR_TABLE* menu = c.Entry("MENUS", n); ++n) {
    // Untouched entries are passed over; otherwise each spare menu of the base would give a note.
    if (!menus.count(n) && SetUp(*menu, freshMenu)) {
      c.Add(Level::Note, menu, nullptr, Tr("Меню настроено, но ни один порт до него не доходит"));
    }
  }
  for (int n = 0; ZR_TABLE* profile = c.Entry("PROFILES", n); ++n) {
    if (!profiles.count(n) && SetUp(*profile, freshProfile)) {
      c.Add(Level::Note, profile, nullptr, Tr("Профиль настроен, но ни одно расписание портов его не использует"));
    }
  }
}

}  // namespace

std::vector<Finding> CheckBase(ZR_BASE& base, const MessageFolderView& folder) {
  Check c{base, folder, TraceCallFlow(base), folder.Files(), {}, {}, {}};
  // Must be filled before the passes run, as MenuMessages and MessageFiles look files up in it.
  for (const MessageFolderView::File& file : c.files) c.present.insert({file.folder, file.name});
  // The fresh tables take the base's own device type and actions, so a difference from them comes
  // from the values and not from another schema.
  const SchemaContext context{base.Type(), base.actions};
  const ZR_TABLE_MENU freshMenu(context, 0, "");
  const ZR_TABLE_PROFILE freshProfile(context, 0, "");
  MenuMessages(c);
  FixedNumbers(c);
  DialStrings(c, freshMenu);
  Timetables(c);
  MessageFiles(c);
  Unreached(c, freshMenu, freshProfile);
  // Moved out explicitly: a member of a local object would otherwise be copied on return.
  return std::move(c.findings);
}

// Fixed English words that do not go through Tr, unlike LevelCaption, so they stay the same in any
// interface language.
const char* LevelName(Level level) {
  switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Note: return "note";
  }
  // Reached only by a value outside the enum. With no default case, a compiler can point out a
  // level added later and not handled here.
  return "";
}

const char* LevelCaption(Level level) {
  switch (level) {
    case Level::Error: return Tr("Ошибка");
    case Level::Warning: return Tr("Предупреждение");
    case Level::Note: return Tr("Замечание");
  }
  return "";
}

// Warnings and notes do not count, so a result of 0 can still come with findings.
int CountErrors(const std::vector<Finding>& findings) {
  int errors = 0;
  for (const Finding& finding : findings) errors += finding.level == Level::Error ? 1 : 0;
  return errors;
}

}  // namespace zr
