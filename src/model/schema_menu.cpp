// Voice menus, mailboxes, device information and the clock.
#include <cstdlib>

#include "calendar_types.h"
#include "schema.h"
#include "schema_fields.h"
#include "text.h"
#include "i18n/tr.h"

namespace zr {

using namespace schema;

// Parsing and composing go by position and not by key or code, so the order of these calls is part
// of the exchange with the unit. Menu 3 is named MENU(3) and has the object code 503.
ZR_TABLE_MENU::ZR_TABLE_MENU(const SchemaContext& context, int n, std::string caption)
    : ZR_TABLE_OBJECT("MENU(" + N(n) + ")", std::move(caption), N(500 + n), EditorPanel::Menu, 250) {
  const DeviceTypeInfo& type = context.type;
  const ActionLists& lists = context.actions;
  // A menu may defer to its profile ("default"); only digits take a caller's number.
  auto actionC = [&] { return std::make_unique<ZR_ACTION>(lists, false, true); };
  auto actionA = [&] { return std::make_unique<ZR_ACTION>(lists, false, false); };
  // Indexes count from 0, so a type with 100 messages admits 0 to 99.
  const int lastMessage = type.messageCount - 1;
  const int lastMenu = type.menuCount - 1;
  fields.reserve(29);
  // GetDescription of the base class looks this key up and appends the text to the caption.
  AddField(Str(31), "Desc", "00", Tr("Описание меню"));
  AddField(Int(0, lastMessage, 0), "MsgLng1", "01", Tr("Индекс сообщения для языка 1"));
  AddField(Int(0, lastMessage, 0), "MsgLng2", "02", Tr("Индекс сообщения для языка 2"));
  AddField(Int(0, lastMessage, 0), "MsgLng3", "03", Tr("Индекс сообщения для языка 3"));
  AddField(actionC(), "ActionTO", "100", Tr("Действие - таймаут"));
  // The digits run 1 to 9 and then 0: i = 1 gives ActionDTMF[1] with code 101, i = 10 gives
  // ActionDTMF[0] with code 110, right before the 111 of the star key.
  for (int i = 1; i <= 10; ++i) {
    const int digit = i % 10;
    AddField(actionA(), "ActionDTMF[" + N(digit) + "]", N(100 + i),
             Tr("Действие - ввод цифры ") + N(digit));
  }
  AddField(actionC(), "ActionSTAR", "111", Tr("Действие  - ввод *"));
  AddField(actionC(), "ActionPOUND", "112", Tr("Действие  - ввод #"));
  AddField(actionC(), "ActionFAX", "113", Tr("Действие -  сигнал факса"));
  AddField(Int(0, 1, 0), "OvrProfileTimers", "30", Tr("использовать собственные таймеры"));
  AddField(Int(0, 240, 10), "Wait1stDigit", "31", Tr("Время ожидания набора первой цифры"));
  AddField(Int(1, 240, 5), "WaitInterDigit", "32", Tr("Время ожидания набора остальных цифр"));
  AddField(Int(0, 240, 25), "WaitForAnswer", "33", Tr("Время ожидания ответа при переводе вызова"));
  AddField(Int(0, 1, 0), "OvrProfileMenus", "40", Tr("использовать собственные меню обработки ошибок"));
  AddField(Int(0, lastMenu, 0), "MenuBadInput", "41", Tr("Меню 'Ошибка ввода'"));
  AddField(Int(0, lastMenu, 0), "MenuDialError", "42", Tr("Меню 'Ошибка набора'"));
  AddField(Int(0, lastMenu, 0), "MenuBusy", "43", Tr("Меню 'Абонент без почтового ящика занят'"));
  AddField(Int(0, lastMenu, 0), "MenuBusyMB", "44", Tr("Меню 'Абонент с почтовым ящиком занят'"));
  AddField(Int(0, lastMenu, 0), "MenuNA", "45",
           Tr("Меню 'Абонент без почтового ящика не отвечает/недоступен'"));
  AddField(Int(0, lastMenu, 0), "MenuNAMB", "46",
           Tr("Меню 'Абонент с почтовым ящиком не отвечает/недоступен'"));
}

ZR_TABLE_MENUS::ZR_TABLE_MENUS()
    : ContainerTable("MENUS", Tr("голосовые меню"), "5XX", EditorPanel::Base, 250) {}

std::unique_ptr<ZR_TABLE> ZR_TABLE_MENUS::MakeEntry(const SchemaContext& context, int n,
                                                    bool appended) const {
  // Only the caption depends on the flag: entry 3 reads меню[3] instead of меню 3, with the same
  // name and object code.
  return std::make_unique<ZR_TABLE_MENU>(context, n,
                                         appended ? Tr("меню[") + N(n) + "]" : Tr("меню ") + N(n));
}

// Mailbox n has the object code 600 + n. Of the 16 fields Greet is a message file, so a list sent
// to the unit has 15 items.
ZR_TABLE_MAILBOX::ZR_TABLE_MAILBOX(int n, std::string caption)
    : ZR_TABLE_OBJECT("MAILBOX(" + N(n) + ")", std::move(caption), N(600 + n),
                      EditorPanel::Mailbox, 249),
      index(n) {
  fields.reserve(16);
  // The default "-" means no owner; Free accepts it as well as an empty text.
  AddField(Code("-", 0, 20), "OwnerNum", "01", Tr("Номер владельца ящика"));
  AddField(Code("86", 2, 10), "Pwd", "02", Tr("Пароль ящика"));
  AddField(Int(1, 500, 10), "MaxSizeMin", "03", Tr("Емкость ящика в минутах"));
  AddField(Int(1, 500, 40), "MaxMsgs", "04", Tr("Максимальное количество сообщений в ящике"));
  AddField(Int(0, 30, 7), "DaysToKeep", "05", Tr("Количество дней хранения сообщения"));
  AddField(Int(0, 1, 0), "AutoRemoveOld", "06",
           Tr("Автоматически удалять старые сообщения при переполнении ящика"));
  // The key must match what SoundFieldKey returns for a mailbox; the code is the same 10 that
  // SoundSuffix appends to the object code.
  AddField(std::make_unique<ZR_FILE>(), "Greet", "10", Tr("Приветствие"));
  AddField(Int(0, 1, 0), "AlwaysPlayGreeting", "11",
           Tr("Всегда воспроизводить приветствие (1) / воспроизводить приветствие только при "
           "переводе на п/я по 'занято/нет ответа'"));
  AddField(Int(0, 1, 0), "ReverseOrder", "12",
           Tr("Сообщение воспроизводятся в порядке поступления (0) / в обратном порядке (1)"));
  AddField(Int(0, 2, 0), "AnnounceMode", "20",
           Tr("Способ оповещения о сообщениях: без оповещений (0) / индикатором сообщений на ТА  "
           "(1) / звонком на городской номер абонента (2)"));
  AddField(Int(0, 120, 30), "AnnouncePeriodMin", "21", Tr("Интервал оповещений в минутах"));
  AddField(Int(1, 99, 6), "AnnounceWaitRings", "22", Tr("Количество звонков при оповещении"));
  AddField(Code("-", 0, 20), "AnnouncePhone", "23",
           Tr("Номер для оповещения (если отличается от номера ящика)"));
  AddField(Int(0, 2, 0), "CallFwdMode", "30",
           Tr("Режим переадресации звонков: отключена (0)/ на другой номер (1) / на почтовый ящик (2)"));
  AddField(Int(1, 99, 6), "CallFwdWaitRings", "31", Tr("Количество звонков при переадресации"));
  AddField(Code("-", 0, 20), "CallFwdNum", "32", Tr("Номер телефона для переадресации"));
}

// A missing owner field also counts as free, which GetDescription relies on.
bool ZR_TABLE_MAILBOX::Free() const {
  const ZR_RECORD* owner = FindField("OwnerNum");
  const std::string number = owner ? owner->GetDisplayText() : std::string();
  return number.empty() || number == "-";
}

bool ZR_TABLE_MAILBOX::Create(const std::string& owner) {
  ZR_RECORD* number = FindField("OwnerNum");
  // The set comes first because Free looks at the number just stored. A refused number stops at
  // the left test, already reported by the record; the right one catches a text that the field
  // takes but that names no owner.
  if (!number->SetValue(owner) || Free()) return false;
  // An owner's number may have 20 characters and a password 10, hence the cut. It is made from the
  // stored value and not from the argument.
  FindField("Pwd")->SetValue(std::string(FirstChars(number->GetValue(), 10)));
  return true;
}

// A tracked set, so clearing a number marks the table as changed and tells the listener.
void ZR_TABLE_MAILBOX::Delete() { FindField("OwnerNum")->SetValue(""); }

std::string ZR_TABLE_MAILBOX::GetDescription() const {
  // The owner field needs no null check here: Free is true when there is none.
  return description + ": " + (Free() ? Tr("свободен") : FindField("OwnerNum")->GetDisplayText());
}

ZR_TABLE_MAILBOXES::ZR_TABLE_MAILBOXES()
    : ContainerTable("MAILBOXES", Tr("почтовые ящики"), "6XX", EditorPanel::Base, 249) {}

std::unique_ptr<ZR_TABLE> ZR_TABLE_MAILBOXES::MakeEntry(const SchemaContext&, int n,
                                                        bool appended) const {
  return std::make_unique<ZR_TABLE_MAILBOX>(
      n, appended ? Tr("почтовый ящик[") + N(n) + "]" : Tr("ящик ") + N(n));
}

ZR_TABLE_DEVICEINFO::ZR_TABLE_DEVICEINFO(int configId)
    : ZR_TABLE_OBJECT("DEVICEINFO", Tr("данные о системе"), "90", EditorPanel::DeviceInfo, 248) {
  AddField(Int(0, 99, 0), "ModelCode", "0", Tr("Код модели устройства"));
  AddField(Int(0, 4294967295LL, 0), "SerialNum", "1", Tr("Серийный номер устройства"));
  AddField(Str(8, "?.??.??"), "SoftVer", "2", Tr("Версия ПО в формате A.BB.CC "));
  AddField(Int(0, 9999, configId), "ConfigID", "3", Tr("Код конфигурации"));
  AddField(Int(0, 4294967295LL, 0), "FreeSpaceBytes", "9", Tr("Объем свободного места в памяти в байтах "));
}

// 4 is the position of FreeSpaceBytes, so a field added before it moves this number. From 5 1234
// '1.02.03' 7 99 48000000 the 7 goes to ConfigID, the 99 is dropped and 48000000 becomes the free
// space.
void ZR_TABLE_DEVICEINFO::ParseValues(const std::string& text) { ParseValuesSkipping(text, 4); }

uint64_t ZR_TABLE_DEVICEINFO::FreeBytes() const {
  const ZR_RECORD* free = FindField("FreeSpaceBytes");
  // Converts the text instead of calling GetValueInt, whose int cannot hold the upper half of the
  // field's range. strtoull yields 0 when the text does not start with a number.
  return free ? std::strtoull(free->GetValue().c_str(), nullptr, 10) : 0;
}

// The division drops a started minute: 500000 bytes give 2.
int64_t ZR_TABLE_DEVICEINFO::FreeMinutes() const { return static_cast<int64_t>(FreeBytes() / kUnitBytesPerMinute); }

ZR_TABLE_CLOCK::ZR_TABLE_CLOCK()
    : ZR_TABLE_OBJECT("CLOCK", Tr("часы"), "91", EditorPanel::Clock, 247) {
  AddField(std::make_unique<ZR_DATE>(), "Date", "0", Tr("Текущая дата (ddmmyy)"));
  AddField(std::make_unique<ZR_TIME>(), "Time", "1", Tr("Текущее время (hhmm)"));
  AddField(Int(0, 59, 0), "Seconds", "2", Tr("Текущее время (секунды)"));
}

}  // namespace zr
