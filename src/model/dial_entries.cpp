/*
 * Turns a dial string into tokens and checks the numbers its star entries carry. A field's ZR_SPEC
 * keeps the entry groups it admits as bits; Entries picks the matching rows of the one static
 * table, and SplitDialString tries them at each star. ArgumentOutOfRange runs that split and holds
 * the arguments against EntryArgumentRange, which takes the menu and message counts from the
 * device type. Tokens and entry lists point into the static table, so they stay usable after the
 * call.
 */
#include "dial_entries.h"
#include "i18n/tr.h"

#include "device_type.h"

namespace zr {

// No code here is the beginning of another, so at most one row can match at a star. A new code has
// to keep this, because SplitDialString takes the first match.
const std::vector<ZR_RECORD_SPEC>& AllSpecEntries() {
  static const std::vector<ZR_RECORD_SPEC> kEntries = {
      {"ENTRY_STAR", "**", "0", TrLater("Вставить *"), TrLater("набрать тоновый сигнал * (звёздочка)")},
      {"ENTRY_POUND", "*1", "0", TrLater("Вставить #"), TrLater("набрать тоновый сигнал # (решётка)")},
      {"ENTRY_FLASH", "*6", "1", TrLater("Флэш"), TrLater("короткий разрыв линии (flash), чтобы УАТС начала перевод")},
      {"ENTRY_PAUSE1S", "*7", "1", TrLater("Пауза 1с"), TrLater("пауза в наборе на 1 секунду")},
      {"ENTRY_WDIALTONE", "*8XX", "1", TrLater("Ждать сигнала готовности XX секунд"), TrLater("ждать гудка готовности линии не дольше XX секунд, затем набирать дальше")},
      {"ENTRY_PAUSE", "*90XX", "1", TrLater("Пауза XX секунд"), TrLater("пауза в наборе на XX секунд")},
      {"ENTRY_WANSWER", "*91XX", "1", TrLater("Ждать ответа абонента XX секунд"), TrLater("ждать, пока абонент ответит, не дольше XX секунд")},
      {"ENTRY_WRINGBACK", "*92XX", "1", TrLater("Ждать ответа абонента или сигнала КПВ XX секунд"), TrLater("ждать ответа абонента или гудков вызова (КПВ) не дольше XX секунд")},
      {"ENTRY_NEWCALL", "*93", "1", TrLater("Новый звонок"), TrLater("положить трубку и набирать дальше как новый звонок")},
      {"ENTRY_TOMENU", "*94XX", "1", TrLater("Перейти к меню XX"), TrLater("перевести звонящего в голосовое меню XX")},
      {"ENTRY_PLAYMSG", "*95XXX", "1", TrLater("Проиграть сообщение XXX из таблицы"), TrLater("проиграть звонящему сообщение XXX из таблицы сообщений")},
      {"ENTRY_PUTNUMBER", "*0", "2", TrLater("Вставить номер "), TrLater("набрать номер, который задан для этого действия")},
      {"ENTRY_PUTLASTXFER", "*40", "3",
       TrLater("Вставить последний номер, на который был произведен перевод звонка"),
       TrLater("набрать номер последнего перевода звонка")},
      {"ENTRY_PUTLASTMB", "*41", "3",
       TrLater("Вставить последний номер почтового ящика, к которому был доступ"),
       TrLater("набрать номер почтового ящика, к которому обращались последним")},
      {"ENTRY_PUTLASTCMDEXT", "*42", "3",
       TrLater("Вставить последний номер внутреннего абонента, полученный от УАТС"),
       TrLater("набрать последний номер внутреннего абонента, который сообщила УАТС")},
      {"ENTRY_SKIPDIGITS", "*50X", "4", TrLater("Пропустить X цифр, X=1..9"), TrLater("не набирать X следующих цифр (X от 1 до 9)")},
      {"ENTRY_EXTDIGITS", "*51X", "4",
       TrLater("Следующие X цифр - цифры номера внутреннего абонента, X=1..9"),
       TrLater("X следующих цифр — номер внутреннего абонента (X от 1 до 9)")},
      {"ENTRY_CALLERDIIGITS", "*52X", "4",
       TrLater("Следующие X цифр - цифры номера вызывающего абонента, X=1..9"),
       TrLater("X следующих цифр — номер звонящего (X от 1 до 9)")},
  };
  return kEntries;
}

// Group n becomes bit n: admitting groups 0 and 1 gives 3, and Admits(1) reads (3 >> 1) & 1.
ZR_SPEC::ZR_SPEC(bool g0, bool g1, bool g2, bool g3, bool g4)
    : groups_(static_cast<uint8_t>(g0 | g1 << 1 | g2 << 2 | g3 << 3 | g4 << 4)) {}

std::vector<const ZR_RECORD_SPEC*> ZR_SPEC::Entries() const {
  std::vector<const ZR_RECORD_SPEC*> result;
  for (const auto& entry : AllSpecEntries()) {
    if (Admits(entry.group[0] - '0')) result.push_back(&entry);
  }
  return result;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when `entry` matches at the start of `text`: its fixed characters equal, then
// digits where the pattern has "X".
bool Matches(const ZR_RECORD_SPEC& entry, std::string_view text) {
  const std::string_view pattern = entry.code;
  // Guards the indexing below and leaves an entry cut short, such as "*90" for "*90XX", unmatched;
  // text beyond the pattern is ignored.
  if (text.size() < pattern.size()) return false;
  const size_t firstX = pattern.find('X');
  const size_t fixed = firstX == std::string_view::npos ? pattern.size() : firstX;
  for (size_t i = 0; i < fixed; ++i) {
    if (pattern[i] != text[i]) return false;
  }
  // From the first X on, the pattern's own characters are not looked at, so a code cannot have
  // fixed characters after an X.
  for (size_t i = fixed; i < pattern.size(); ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

// With group 1 admitted, "9*7*9005" gives the run "9", the entry "*7" and the entry "*9005" with
// argument "05". Each pass moves pos on by at least one character, so the loop ends.
std::vector<DialToken> SplitDialString(const ZR_SPEC& spec, std::string_view text) {
  const auto entries = spec.Entries();
  std::vector<DialToken> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view rest = text.substr(pos);
    if (IsDigit(rest[0])) {
      size_t run = 1;
      while (run < rest.size() && IsDigit(rest[run])) ++run;
      std::string digits(rest.substr(0, run));
      tokens.push_back({digits, {}, digits, digits, nullptr, {}});
      pos += run;
      continue;
    }
    if (rest[0] == '*') {
      const ZR_RECORD_SPEC* match = nullptr;
      for (const auto* entry : entries) {
        if (Matches(*entry, rest)) {
          match = entry;
          break;
        }
      }
      if (match) {
        const std::string_view pattern = match->code;
        const size_t firstX = pattern.find('X');
        std::string argument;
        std::string caption(Tr(std::string(match->caption)));
        std::string explanation(Tr(std::string(match->explanation)));
        if (firstX != std::string_view::npos) {
          argument = std::string(rest.substr(firstX, pattern.size() - firstX));
          // The run is as long as the argument: for "*9005" the "XX" in caption and explanation
          // becomes "05". A text without such a run stays as it is.
          const std::string run(pattern.size() - firstX, 'X');
          for (std::string* text : {&caption, &explanation}) {
            const size_t at = text->find(run);
            if (at != std::string::npos) text->replace(at, run.size(), argument);
          }
        }
        tokens.push_back({std::string(rest.substr(0, pattern.size())), pattern, caption,
                          argument, match, explanation});
        pos += pattern.size();
        continue;
      }
    }
    // Only this one character is dropped. After a star that starts no admitted entry the digits
    // become an ordinary run: "*7" without group 1 gives "7".
    ++pos;
  }
  return tokens;
}

ArgumentRange EntryArgumentRange(const ZR_RECORD_SPEC& entry, const DeviceTypeInfo& type) {
  // Menus and messages are numbered from 0, so 100 menus give 0..99.
  if (entry.key == "ENTRY_TOMENU") return {0, type.menuCount - 1};
  if (entry.key == "ENTRY_PLAYMSG") return {0, type.messageCount - 1};
  int largest = 1;
  // Each X multiplies by ten: "*90XX" gives 100 and so 1..99, "*50X" gives 1..9. A code without X
  // would give the empty range 1..0, but ArgumentOutOfRange skips those.
  for (char c : entry.code) largest *= c == 'X' ? 10 : 1;
  return {1, largest - 1};
}

std::string ArgumentOutOfRange(const ZR_SPEC& spec, std::string_view text, const DeviceTypeInfo& type) {
  for (const DialToken& token : SplitDialString(spec, text)) {
    // Digit runs have an argument but no entry, and entries such as "*7" have no argument; neither
    // has a range to check.
    if (!token.entry || token.argument.empty()) continue;
    const ArgumentRange range = EntryArgumentRange(*token.entry, type);
    // The table's patterns allow one to three digits, so the conversion can neither fail nor
    // overflow. For "*9000" the 0 lies below 1 and the result is "*9000 (1..99)".
    const int argument = std::stoi(token.argument);
    if (argument < range.minimum || argument > range.maximum) {
      return token.text + " (" + std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + ")";
    }
  }
  return "";
}

}  // namespace zr
