/*
 * Answers two questions from a field's key: which captions its values have, and which container
 * its number points into. Both fall back to a neutral answer, an empty list or a null pointer, so
 * callers can ask about any field.
 */
#include "choices.h"

#include <map>
#include <string>

#include "i18n/tr.h"
#include "table.h"

namespace zr {

const std::vector<const char*>& ChoicesOf(std::string_view key) {
  // The position of a caption is the stored value: for "PulseDialing" 0 is the first text and 1
  // the second, so reordering a list changes what is shown for existing bases.
  static const std::map<std::string, std::vector<const char*>, std::less<>> kChoices = {
      {"PulseDialing", {TrLater("тональный"), TrLater("импульсный")}},
      {"AGCDisabled", {TrLater("вкл."), TrLater("выкл.")}},
      {"XferMode", {TrLater("полностью сопровождаемый "), TrLater("контроль «занято»"), TrLater("несопровождаемый ")}},
      {"OvrProfileTimers", {TrLater("из профиля"), TrLater("собственные")}},
      {"OvrProfileMenus", {TrLater("из профиля"), TrLater("собственные")}},
      {"ReverseOrder", {TrLater("в порядке поступления"), TrLater("в обратном порядке")}},
      {"AlwaysPlayGreeting", {TrLater("только при переводе на п/я по «занято/нет ответа»"), TrLater("всегда")}},
      {"AnnounceMode",
       {TrLater("без оповещений"), TrLater("индикатором сообщений на ТА"), TrLater("звонком на номер абонента ")}},
      {"CallFwdMode", {TrLater("отключена"), TrLater("на другой номер"), TrLater("на почтовый ящик")}},
  };
  static const std::vector<const char*> kNone;
  const auto it = kChoices.find(key);
  return it == kChoices.end() ? kNone : it->second;
}

const char* ReferredContainer(const ZR_RECORD& field) {
  if (field.type->Kind() != TypeKind::Int) return nullptr;
  const std::string_view key = field.key;
  // "MenuDesc" shares the "Menu" prefix, so it is excluded by name.
  if (key == "TopMenu" || key.starts_with("HolidayMenu[") || (key.starts_with("Menu") && key != "MenuDesc")) {
    return "MENUS";
  }
  if (key.ends_with("Profile")) return "PROFILES";
  if (key.starts_with("MsgLng")) return "MSGTABLES";
  if (key.starts_with("PortTimeTable[")) return "TIMETABLES";
  return nullptr;
}

}  // namespace zr
