/*
 * Turns one constant table of action kinds into the lists a field chooses from, and converts an
 * action between its stored code, its shown text and its words. Each row becomes a record in those
 * of the four lists that admit it, with the template of its argument as the record's type. An
 * action points at one record of its list and owns a copy of that template, so the lists are built
 * before the actions and must outlive them. A go-to-menu argument is shown by looking menus up
 * through the action's record, and the parser of words makes the same lookup in reverse.
 */
#include "action.h"

#include <regex>

#include "refusal.h"
#include "text.h"
#include "i18n/tr.h"

namespace zr {
namespace {

// Row order is the order of the records in each list. With minLen at -1, the ZR_ACTIONS
// constructor reads neither the default text nor the g flags.
struct KindRow {
  const char* key;
  const char* code;
  const char* caption;
  // Argument template: -1 when the kind takes none.
  int minLen, maxLen;
  // Fills the argument template, and is also the whole argument when a go-to-menu action is
  // written in words without one.
  const char* defaultText;
  bool g0, g1, g3;
  // Rows with this set are left out of lists C and D.
  bool userNumber;
  KindFlow flow;  // where the kind leads a call
  NumberUse number;
  const char* endLabel;  // for KindFlow::End: the end's label in the call flow
};

// Codes must stay distinct, because ZR_ACTION::SetValue takes the first match. Captions must hold
// no colon, because ActionCodeFromWords cuts the words at the first one. The Russian caption is
// also what Tr and EnglishText look the translation up by.
constexpr KindRow kKinds[] = {
    {"ACTION_DEFAULT", "00", TrLater("Действие по умолчанию (из профиля)"), -1, -1, "", false, false, false, false,
     KindFlow::Stay, NumberUse::None, nullptr},
    {"ACTION_DISC", "01", TrLater("Разорвать соединение"), -1, -1, "", false, false, false, false,
     KindFlow::End, NumberUse::None, TrLater("разъединение")},
    {"ACTION_IGNORE", "02", TrLater("Игнорировать событие"), -1, -1, "", false, false, false, false,
     KindFlow::Stay, NumberUse::None, nullptr},
    {"ACTION_BADINPUT", "03", TrLater("Ошибка ввода"), -1, -1, "", false, false, false, false,
     KindFlow::BadInput, NumberUse::None, nullptr},
    {"ACTION_TO_OPER", "04", TrLater("Перевести вызов на оператора"), -1, -1, "", false, false, false, false,
     KindFlow::Operator, NumberUse::None, nullptr},
    {"ACTION_TO_MENU", "10", TrLater("Перейти к другому меню"), 7, 7, "0000001", true, false, false, false,
     KindFlow::Menu, NumberUse::None, nullptr},
    {"ACTION_REPEAT", "11", TrLater("Повторить меню"), -1, -1, "", false, false, false, false,
     KindFlow::Stay, NumberUse::None, nullptr},
    {"ACTION_BACK", "12", TrLater("Вернуться к предыдущему меню"), -1, -1, "", false, false, false, false,
     KindFlow::Stay, NumberUse::None, nullptr},
    {"ACTION_TOP", "13", TrLater("Вернуться к стартовому меню"), -1, -1, "", false, false, false, false,
     KindFlow::Top, NumberUse::None, nullptr},
    {"ACTION_XFER_USER", "20", TrLater("Перевести вызов на номер от пользователя"), -1, -1, "", false, false, false, true,
     KindFlow::End, NumberUse::None, TrLater("перевод на номер от абонента")},
    {"ACTION_XFER_FIXED", "21", TrLater("Перевести вызов на фиксированный  номер"), 0, 20, "", false, false, false, false,
     KindFlow::End, NumberUse::Number, TrLater("перевод на")},
    {"ACTION_XFER_REPEAT", "22", TrLater("Повторить перевод вызова"), -1, -1, "", false, false, false, false,
     KindFlow::End, NumberUse::None, TrLater("повтор перевода")},
    {"ACTION_XFER_PBX", "23", TrLater("Перевести вызов на номер от УАТС"), -1, -1, "", false, false, false, false,
     KindFlow::End, NumberUse::None, TrLater("перевод на номер от УАТС")},
    {"ACTION_LVMSG_USER", "30", TrLater("Оставить сообщение на номер  от пользователя"), -1, -1, "", false, false, false, true,
     KindFlow::End, NumberUse::None, TrLater("сообщение в ящик от абонента")},
    {"ACTION_LVMSG_FIXED", "31", TrLater("Оставить сообщение  на фиксированный номер"), 0, 20, "", false, false, false, false,
     KindFlow::End, NumberUse::Mailbox, TrLater("ящик")},
    {"ACTION_LVMSG_LAST", "32", TrLater("Оставить сообщение на  номер перевода"), -1, -1, "", false, false, false, false,
     KindFlow::End, NumberUse::None, TrLater("сообщение на номер перевода")},
    {"ACTION_LVMSG_PBX", "33", TrLater("Оставить сообщение  на номер  от УАТС"), -1, -1, "", false, false, false, false,
     KindFlow::End, NumberUse::None, TrLater("сообщение в ящик от УАТС")},
    {"ACTION_GETMSG_USER", "40", TrLater("Читать сообщения - номер от пользователя"), -1, -1, "", false, false, false, true,
     KindFlow::End, NumberUse::None, TrLater("чтение ящика от абонента")},
    {"ACTION_GETMSG_FIXED", "41", TrLater("Читать сообщения - фиксированный номер"), 0, 20, "", false, false, false, false,
     KindFlow::End, NumberUse::Mailbox, TrLater("чтение ящика")},
    {"ACTION_GETMSG_PBX", "43", TrLater("Читать сообщения - номер от УАТС"), -1, -1, "", false, false, false, false,
     KindFlow::End, NumberUse::None, TrLater("чтение ящика от УАТС")},
    {"ACTION_DIAL", "50", TrLater("Набор строки цифр"), 0, 30, "", true, true, true, false,
     KindFlow::Dial, NumberUse::None, nullptr},
};

// Kept in Russian here and translated each time rangeMessage is called.
constexpr std::string_view kBadKind = TrLater("Недопустимый тип действия");

}  // namespace

// defaultKind has to be a kind the list really holds, as every new action selects it.
// ACTION_IGNORE serves where the default is left out, since neither flag removes it. Of the 21
// rows, list A gets 21, B 20, C 18 and D 17.
ZR_ACTIONS::ZR_ACTIONS(const DeviceTypeInfo& type, bool withoutDefault, bool withoutUserNumber)
    : defaultKind(withoutDefault ? "ACTION_IGNORE" : "ACTION_DEFAULT") {
  for (const KindRow& row : kKinds) {
    if (withoutDefault && std::string_view(row.key) == "ACTION_DEFAULT") continue;
    if (withoutUserNumber && row.userNumber) continue;
    std::unique_ptr<ZR_TYPE> templ;
    if (row.minLen < 0) {
      // A plain type marks a kind without an argument; SelectKind tells the two cases apart by
      // Kind().
      templ = std::make_unique<ZR_TYPE>();
    } else {
      // The device type goes in by address, so it must live as long as this list.
      templ = std::make_unique<ZR_CODE>(row.defaultText, row.minLen, row.maxLen, row.g0, row.g1,
                                        false, row.g3, false, &type);
    }
    // The caption is translated once, while the list is being built.
    AddField(std::move(templ), row.key, row.code, Tr(row.caption));
  }
}

// The items hold pointers to this list's records, so they are good only while the list lives.
void ZR_ACTIONS::FillList(std::vector<ListItem>& list) const {
  list.clear();
  for (const auto& kind : fields) list.push_back({kind->caption, kind.get()});
}

// The position is a sum of flags: 1 for no default, 2 for no user number. Pick computes the same
// sum and LetterOf counts letters from it, so the order here cannot change alone.
ActionLists::ActionLists(const DeviceTypeInfo& type) {
  lists[0] = std::make_unique<ZR_ACTIONS>(type, false, false);
  lists[1] = std::make_unique<ZR_ACTIONS>(type, true, false);
  lists[2] = std::make_unique<ZR_ACTIONS>(type, false, true);
  lists[3] = std::make_unique<ZR_ACTIONS>(type, true, true);
}

const ZR_ACTIONS* ActionLists::Pick(bool withoutDefault, bool withoutUserNumber) const {
  // Both flags set give 1 + 2 = 3, which is list D.
  return lists[(withoutDefault ? 1 : 0) + (withoutUserNumber ? 2 : 0)].get();
}

// Lists are told apart by address, not by content: a list belonging to another ActionLists gives
// '?'.
char ActionLists::LetterOf(const ZR_ACTIONS* list) const {
  for (size_t i = 0; i < lists.size(); ++i) {
    if (lists[i].get() == list) return static_cast<char>('A' + i);
  }
  return '?';
}

// Only a pointer to the picked list is kept, so `all` must outlive the action. Selecting the
// default kind here gives a new action a valid kind_ from the start.
ZR_ACTION::ZR_ACTION(const ActionLists& all, bool withoutDefault, bool withoutUserNumber)
    : kinds(all.Pick(withoutDefault, withoutUserNumber)) {
  description = Tr("действие");
  SetName(kinds->defaultKind);
}

std::string ZR_ACTION::GetDescription() const { return kind_ ? kind_->caption : description; }

bool ZR_ACTION::SetName(const std::string& key) {
  if (key == name) return false;
  const ZR_RECORD* kind = kinds->FindField(key);
  // The lookup comes before any change, so an unknown key throws with the action as it was.
  if (!kind) throw ValueError(rangeMessage());
  SelectKind(*kind);
  return true;
}

// Records are compared by address. Choosing the current kind again returns at once and so leaves
// an argument already entered alone, while a real change replaces it with the new kind's default.
void ZR_ACTION::SelectKind(const ZR_RECORD& kind) {
  if (&kind == kind_) return;
  kind_ = &kind;
  name = kind.key;
  // This test is also what makes the cast below valid: only a record of kind Code holds a ZR_CODE.
  if (kind.type->Kind() != TypeKind::Code) {
    argument.reset();
    return;
  }
  // A base's thousands of actions change kind as it loads: the argument is kept.
  if (!argument) argument = std::make_unique<ZR_CODE>();
  // The template is shared by every action of the list, so its content goes into the action's own
  // argument and later edits stay there.
  argument->Assign(static_cast<const ZR_CODE&>(*kind.type));
}

// Splits the stored form after two characters: "21201" selects ACTION_XFER_FIXED and hands "201"
// to the argument. Text shorter than two characters matches no code and throws.
bool ZR_ACTION::SetValue(const std::string& text) {
  const std::string_view code = std::string_view(text).substr(0, 2);
  const ZR_RECORD* found = nullptr;
  for (const auto& kind : kinds->fields) {
    if (kind->fieldCode == code) {
      found = kind.get();
      break;
    }
  }
  if (!found) throw ValueError(rangeMessage());
  // The kind goes first, because the argument must carry the limits of the new kind before it
  // checks the rest of the text.
  SelectKind(*found);
  if (!argument) return true;
  return argument->SetValue(text.size() > 2 ? text.substr(2) : std::string());
}

// The index counts within this action's own list, so one number can mean different kinds: the
// second place is ACTION_DISC in list A but ACTION_IGNORE in list B.
bool ZR_ACTION::SetValueInt(int index) { return SetName(kinds->KeyAt(index)); }

// Changes the argument alone; a kind without one has nothing to set and gives false.
bool ZR_ACTION::SetValueText(const std::string& text) {
  return argument ? argument->SetValueText(text) : false;
}

int ZR_ACTION::GetValueInt() const { return kinds->IndexOfKey(name); }

std::string ZR_ACTION::GetDisplayText() const {
  return argument ? argument->GetDisplayText() : "NULL";
}

bool ZR_ACTION::AcceptKey(char32_t ch, const std::string& current) const {
  return argument ? argument->AcceptKey(ch, current) : false;
}

// Joins the parts in the layout SetValue splits: code "21" with argument "201" gives "21201".
std::string ZR_ACTION::GetValue() const {
  const std::string code = kind_ ? kind_->fieldCode : std::string();
  return argument ? code + argument->GetDisplayText() : code;
}

std::string ZR_ACTION::rangeMessage() const { return Tr(std::string(kBadKind)); }

std::string ZR_ACTION::GetKindHint() const {
  return kind_ ? kind_->type->GetDescription() : std::string();
}

// The colon written here is the one ActionCodeFromWords looks for when it reads the words back.
std::string ZR_ACTION::GetWords() const {
  std::string words = kind_ ? kind_->caption : name;
  if (argument) words += ": " + GetActionText();
  return words;
}

// "0311012" reads as menu 3, profile 10, language 2, while "0300001" is menu 3 with both switches
// off, so its last digit is ignored. Characters past the seventh are not looked at.
std::optional<GoToMenu> DecodeGoToMenu(std::string_view a) {
  if (a.size() < 7) return std::nullopt;
  for (char c : a.substr(0, 7)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Needs no check of its own, since the loop above has refused anything but digits in the first
  // seven places.
  auto number = [&](size_t at, size_t length) {
    int n = 0;
    for (char c : a.substr(at, length)) n = n * 10 + (c - '0');
    return n;
  };
  GoToMenu target;
  target.menu = number(0, 2);
  // A switch digit other than 0 is on, as the go-to-menu picker reads it.
  if (a[2] != '0') target.profile = number(3, 2);
  if (a[5] != '0') target.language = number(6, 1);
  return target;
}

std::string ZR_ACTION::GetActionText() const {
  if (name != "ACTION_TO_MENU") return GetDisplayText();
  if (!argument) return "NULL";
  const std::string a = argument->GetDisplayText();
  const std::optional<GoToMenu> target = DecodeGoToMenu(a);
  // An argument that does not decode is shown as its raw digits.
  if (!target) return a;
  std::string text;
  // An action outside any table has no root to search. The menu's label then stays empty, and only
  // the profile and language parts are shown.
  const ZR_TABLE* root = (record && record->table) ? record->table->Root() : nullptr;
  const ZR_RECORD* menusField = root ? root->FindField("MENUS") : nullptr;
  const ZR_TABLE* menus = menusField ? AsTable(*menusField) : nullptr;
  if (const ZR_RECORD* entry = menus ? menus->FieldAt(target->menu) : nullptr) text = entry->GetDescription();
  // Cut from the text rather than printed from the number, which keeps a leading zero: profile 5
  // shows as 05.
  if (target->profile) text += Tr(" профиль ") + a.substr(3, 2);
  if (target->language) text += Tr(", язык ") + a.substr(6, 1);
  return text;
}

}  // namespace zr

namespace zr {
namespace {

// Folded, trimmed, with runs of spaces as one: how words are compared.
std::string Normal(std::string_view text) {
  std::string out;
  for (char c : Folded(text)) {
    if (c == ' ' || c == '\t') {
      // A space is added only after a non-space, which drops leading ones and joins runs; at most
      // one is left for the end to remove.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The caption is normalised as well as the typed words, because some captions in the table contain
// double spaces.
bool SameWords(std::string_view typed, const char* russian) {
  const std::string normal = Normal(typed);
  if (normal == Normal(russian)) return true;
  const char* english = EnglishText(russian);
  return english && normal == Normal(english);
}

// The width is a minimum: 3 at width 2 gives "03", while a longer number is not cut.
std::string Digits(int n, size_t width) {
  std::string text = std::to_string(n);
  return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// The menu a go-to-menu action names: its number, "меню N"/"menu N" (with or without its
// description), or its description alone.
std::optional<int> MenuNamed(const ZR_ACTION& action, const std::string& normal) {
  // Expects text already folded by Normal, as the pattern is in lower case. "меню 3 : sales" gives
  // 3 and the description is not compared. At most two digits are taken, so stoi cannot overflow.
  static const std::regex numbered(R"(^(?:(?:меню|menu) )?(\d{1,2})(?: ?:.*)?$)");
  std::smatch match;
  if (std::regex_match(normal, match, numbered)) return std::stoi(match[1]);
  const ZR_TABLE* root = (action.record && action.record->table) ? action.record->table->Root() : nullptr;
  const ZR_RECORD* menusField = root ? root->FindField("MENUS") : nullptr;
  const ZR_TABLE* menus = menusField ? AsTable(*menusField) : nullptr;
  // The menu's position is its number. Empty descriptions are skipped, and of two equal ones the
  // first wins.
  for (int i = 0; menus && i < menus->FieldCount(); ++i) {
    const ZR_TABLE* menu = AsTable(*menus->FieldAt(i));
    const ZR_RECORD* desc = menu ? menu->FindField("Desc") : nullptr;
    if (desc && !desc->GetDisplayText().empty() && Normal(desc->GetDisplayText()) == normal) return i;
  }
  return std::nullopt;
}

// Peels the text from its end, in the reverse of the order GetActionText prints. "меню 3 : sales
// профиль 10, язык 2" loses the language, then the profile, and the rest names menu 3: the result
// is "0311012".
std::optional<std::string> GoToMenuCode(const ZR_ACTION& action, std::string normal) {
  static const std::regex language(R"(^(.*?),? ?(?:язык|language) ([1-3])$)");
  static const std::regex profile(R"(^(.*?) ?(?:профиль|profile) (\d{1,2})$)");
  std::smatch match;
  std::optional<int> lang, prof;
  if (std::regex_match(normal, match, language)) {
    // Read before `normal` is assigned, because the match refers to the characters of that string.
    lang = std::stoi(match[2]);
    normal = match[1];
  }
  if (std::regex_match(normal, match, profile)) {
    prof = std::stoi(match[2]);
    normal = match[1];
  }
  const std::optional<int> menu = MenuNamed(action, normal);
  if (!menu) return std::nullopt;
  // Parts not named get a switch of 0 and filler digits, so the length stays seven: menu 3 alone
  // becomes "0300001".
  return Digits(*menu, 2) + (prof ? "1" : "0") + Digits(prof.value_or(0), 2) + (lang ? "1" : "0") +
         std::to_string(lang.value_or(1));
}

// Returns a view into the caller's text and keeps letter case, unlike Normal, since most arguments
// go into the code as typed.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

// The vector is built on the first call and never changed, so the returned pointer stays good
// while the program runs.
const KindFacts* FactsOfKind(std::string_view key) {
  static const std::vector<KindFacts> facts = [] {
    std::vector<KindFacts> all;
    for (const KindRow& row : kKinds) all.push_back({row.key, row.flow, row.number, row.endLabel});
    return all;
  }();
  for (const KindFacts& f : facts) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

// Covers the whole table, including kinds that a particular list leaves out.
const std::vector<const char*>& AllKindKeys() {
  static const std::vector<const char*> keys = [] {
    std::vector<const char*> all;
    for (const KindRow& row : kKinds) all.push_back(row.key);
    return all;
  }();
  return keys;
}

std::optional<std::string> ActionCodeFromWords(const ZR_ACTION& action, std::string_view words) {
  // Only the first colon divides kind from argument; the one in "меню 3 : Sales" stays inside the
  // argument.
  const size_t colon = words.find(':');
  const std::string_view kindWords = Trimmed(words.substr(0, colon));
  const std::string_view argument = colon == std::string_view::npos ? std::string_view() : Trimmed(words.substr(colon + 1));
  for (const KindRow& row : kKinds) {
    // A kind missing from this action's list is passed over, so its words end as nullopt just like
    // unknown ones.
    if (!action.kinds->FindField(row.key) || !SameWords(kindWords, row.caption)) continue;
    if (row.minLen < 0) {
      // Words after the colon are refused rather than dropped when the kind takes no argument.
      if (!argument.empty()) return std::nullopt;
      return std::string(row.code);
    }
    if (std::string_view(row.key) != "ACTION_TO_MENU") return row.code + std::string(argument);
    // The caption alone gives "100000001", which is menu 0 with no profile or language switch.
    if (argument.empty()) return row.code + std::string(row.defaultText);
    const std::optional<std::string> target = GoToMenuCode(action, Normal(argument));
    if (!target) return std::nullopt;
    return row.code + *target;
  }
  return std::nullopt;
}

}  // namespace zr
