// System parameters, groups of permitted numbers, message tables, and the containers.
#include "schema.h"
#include "schema_fields.h"
#include "i18n/tr.h"

namespace zr {

using namespace schema;

// Builds the entries from number 0 upward through MakeEntry with appended false. Nothing is
// cleared first, so a second call would add the same names again; Resize is the one to use on a
// table that already has entries.
void ContainerTable::Fill(const SchemaContext& context) {
  const int count = EntryCount(context.type);
  fields.reserve(count);
  for (int n = 0; n < count; ++n) AddTable(MakeEntry(context, n, false));
}

// Brings the entry count to what the device type calls for, working at the tail. Entries below the
// new count stay as they are, values included.
void ContainerTable::Resize(const SchemaContext& context) {
  const int wanted = EntryCount(context.type);
  while (FieldCount() > wanted) DeleteAt(wanted);
  // Numbering goes on from the current count, so it has no gaps: growing from 3 to 5 adds entries
  // 3 and 4, with appended true.
  for (int n = FieldCount(); n < wanted; ++n) AddTable(MakeEntry(context, n, true));
}

// The order of the AddField calls is part of the data format: ParseValues and ComposeValues pair
// values with fields by position. A field inserted or moved here shifts the values of those after
// it.
ZR_TABLE_SYSPARAM::ZR_TABLE_SYSPARAM(const SchemaContext& context)
    : ZR_TABLE_OBJECT("SYSPARAM", Tr("системные параметры"), "0", EditorPanel::Sysparam, 255) {
  const DeviceTypeInfo& type = context.type;
  AddField(Code("8051", 2, 10), "Password[1]", "01", Tr("Пароль настройки"));
  AddField(Code("9162", 2, 10), "Password[2]", "02", Tr("Пароль уровня 2"));
  AddField(Code("7315", 2, 10), "Password[3]", "03", Tr("Пароль уровня 3"));
  AddField(Code("*317*4", 0, 30, "0", &context.type), "AdminModeCode", "05", Tr("Код входа в режим настройки"));
  AddField(Int(0, 1, 0), "PulseDialing", "10", Tr("Тип набора УАТС: "));
  AddField(Int(10, 1000, 80), "DTMFLenMs", "11", Tr("Длительность цифр DTMF(мс)"));
  AddField(Int(10, 1000, 200), "FlashLenMs", "12", Tr("Длительность FLASH(мс)"));
  // By its caption the stored number is the gain in dB plus 12, so 12 stands for 0 dB and 0 for
  // -12 dB.
  AddField(Int(0, 24, 12), "GainRxdB12", "13", Tr("Уровень усиления по приему (дБ+12)"));
  AddField(Int(0, 24, 12), "GainTxdB12", "14", Tr("Уровень усиления по передаче (дБ+12)"));
  AddField(Int(0, 1, 0), "AGCDisabled", "15", Tr("Автоматическая регулировка усиления"));
  AddField(Int(0, 2, 0), "XferMode", "16", Tr("Тип перевода звонка:"));
  AddField(Int(0, 10000, 0), "WaitForCmdMs", "20",
           Tr("Время ожидания команды от УАТС после ответа на вызов (мс)"));
  AddField(Int(0, 10000, 2000), "WaitAfterPickupMs", "21",
           Tr("Пауза перед началом работы при ответе на вызов (мс)"));
  AddField(Int(0, 10000, 500), "InDiscLenMs", "22", Tr("Время реакции на разрыв шлейфа (мс)"));
  // The first letter of this key is the Cyrillic Es, as units and files know it.
  AddField(Code("*6*7*0", 0, 30, "012", &context.type), "\u0421odeXferLocal", "30",
           Tr("Код перевода вызова (внутренний звонок)"));
  AddField(Code("*6", 0, 30, "012", &context.type), "CodeReturnLocal", "31",
           Tr("Код возврата к исходному вызову (внутренний звонок)"));
  AddField(Code("*6*7*0", 0, 30, "012", &context.type), "CodeXferCOCall", "32", Tr("Код перевода вызова (внешний звонок)"));
  AddField(Code("*6", 0, 30, "012", &context.type), "CodeReturnCOCall", "33",
           Tr("Код возврата к исходному вызову (внешний звонок)"));
  AddField(Code("-", 0, 10, "0", &context.type), "COCallMask", "34", Tr("Маска внешнего звонка "));
  AddField(Code("-", 0, 30, "012", &context.type), "COCallSubst", "35", Tr("Замена маски внешнего звонка "));
  AddField(Code("-", 0, 30, "012", &context.type), "CodeMsgLampOn", "38", Tr("Код включения индикатора сообщения"));
  AddField(Code("-", 0, 30, "012", &context.type), "CodeMsgLampOff", "39", Tr("Код выключения индикатора сообщения"));
  AddField(Code("-", 0, 30, "0", &context.type), "CodeRingback", "40", Tr("Код 'Абонент свободен, идет вызов'"));
  AddField(Code("-", 0, 30, "0", &context.type), "CodeBusy", "41", Tr("Код 'Абонент занят'"));
  AddField(Code("-", 0, 30, "0", &context.type), "CodeDND", "42", Tr("Код 'Не беспокоить'"));
  AddField(Code("-", 0, 30, "0", &context.type), "CodeAnswer", "43", Tr("Код 'Абонент ответил'"));
  AddField(Code("-", 0, 30, "0", &context.type), "CodeDisc", "44", Tr("Код 'Разрыв соединения'"));
  for (int i = 0; i < 10; ++i) {
    // The key counts from 0 and the code from 50, so PBXCmdTable[3] has code 53.
    AddField(Code("-", 0, 30, "04", &context.type), "PBXCmdTable[" + N(i) + "]", N(50 + i),
             Tr("Код команды ") + N(i) + Tr(" от УАТС"));
  }
  // Ports count from 1, giving codes 601, 602 and so on, while the timetable number starts at 0,
  // hence the limit of timetableCount - 1.
  for (int p = 1; p <= type.portCount; ++p) {
    AddField(Int(0, type.timetableCount - 1, 0), "PortTimeTable[" + N(p) + "]", N(600 + p),
             Tr("Расписание для порта ") + N(p));
  }
  for (int k = 1; k <= type.portCount; ++k) {
    for (int l = 1; l <= type.portCount; ++l) {
      // The code packs both ports: [1][2] gives 712. Codes stay distinct for up to 10 ports; with
      // 11, [1][11] and [2][1] would both give 721. Where k equals l the caption speaks of the
      // port itself.
      AddField(Int(0, 1, 0), "PassthroughMode[" + N(k) + "][" + N(l) + "]", N(700 + 10 * k + l),
               k == l ? Tr("Включен ") + N(k) : Tr("Порт ") + N(l));
    }
  }
}

// Starts with no groups and lets Resize add them, so building and later resizing share one path.
ZR_TABLE_EXTTABLE::ZR_TABLE_EXTTABLE(const SchemaContext& context)
    : ZR_TABLE_OBJECT("EXTTABLE", Tr("группы разрешенных номеров"), "1", EditorPanel::Exttable, 254) {
  Resize(context.type);
}

// The number n goes into the key, the code and the caption alike, and must equal the position the
// field gets; Resize ensures that by passing the current count.
void ZR_TABLE_EXTTABLE::AppendGroup(int n) {
  AddField(std::make_unique<ZR_CODE_RANGE>(), "ExtTable[" + N(n) + "]", N(n),
           Tr("Группа номеров [") + N(n) + "]");
}

void ZR_TABLE_EXTTABLE::Resize(const DeviceTypeInfo& type) {
  while (FieldCount() > type.numberGroupCount) DeleteAt(type.numberGroupCount);
  // Groups that survive the trimming keep their contents, since just the missing numbers are
  // appended.
  for (int n = FieldCount(); n < type.numberGroupCount; ++n) AppendGroup(n);
}

// Number 3 gives the name MsgTable(3) and the object code 2003.
ZR_TABLE_MSGTABLE::ZR_TABLE_MSGTABLE(int n, std::string caption)
    : ZR_TABLE_OBJECT("MsgTable(" + N(n) + ")", std::move(caption), N(2000 + n),
                      EditorPanel::Msgtable, 253) {
  // The key must stay "Desc": GetDescription looks it up to add the file's text to the table's
  // label.
  AddField(std::make_unique<ZR_FILE>(), "Desc", "0", Tr("имя файла"));
}

// Adds no entries itself; Fill or Resize has to be called to create them through MakeEntry.
ZR_TABLE_MSGTABLES::ZR_TABLE_MSGTABLES()
    : ContainerTable("MSGTABLES", Tr("файлы сообщений"), "2", EditorPanel::Base, 253) {}

// The flag changes just the caption: entry 4 reads "сообщение 4" when filled and "сообщение[4]"
// when appended by Resize. Its name and code are the same either way.
std::unique_ptr<ZR_TABLE> ZR_TABLE_MSGTABLES::MakeEntry(const SchemaContext&, int n,
                                                        bool appended) const {
  return std::make_unique<ZR_TABLE_MSGTABLE>(
      n, appended ? Tr("сообщение[") + N(n) + "]" : Tr("сообщение ") + N(n));
}

}  // namespace zr
