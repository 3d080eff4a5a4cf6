// System parameters, groups of permitted numbers, message tables, and the containers.
#include "schema.h"
#include "schema_fields.h"

namespace zr {

using namespace schema;

void ContainerTable::Fill(const SchemaContext& context) {
  const int count = EntryCount(context.type);
  fields.reserve(count);
  for (int n = 0; n < count; ++n) AddTable(MakeEntry(context, n, false));
}

void ContainerTable::Resize(const SchemaContext& context) {
  const int wanted = EntryCount(context.type);
  while (FieldCount() > wanted) DeleteAt(wanted);
  for (int n = FieldCount(); n < wanted; ++n) AddTable(MakeEntry(context, n, true));
}

ZR_TABLE_SYSPARAM::ZR_TABLE_SYSPARAM(const SchemaContext& context)
    : ZR_TABLE_OBJECT("SYSPARAM", "системные параметры", "0", EditorPanel::Sysparam, 255) {
  const DeviceTypeInfo& type = context.type;
  AddField(Code("8051", 2, 10), "Password[1]", "01", "Пароль настройки");
  AddField(Code("9162", 2, 10), "Password[2]", "02", "Пароль уровня 2");
  AddField(Code("7315", 2, 10), "Password[3]", "03", "Пароль уровня 3");
  AddField(Code("*317*4", 0, 30, "0"), "AdminModeCode", "05", "Код входа в режим настройки");
  AddField(Int(0, 1, 0), "PulseDialing", "10", "Тип набора УАТС: ");
  AddField(Int(10, 1000, 80), "DTMFLenMs", "11", "Длительность цифр DTMF(мс)");
  AddField(Int(10, 1000, 200), "FlashLenMs", "12", "Длительность FLASH(мс)");
  AddField(Int(0, 24, 12), "GainRxdB12", "13", "Уровень усиления по приему (дБ+12)");
  AddField(Int(0, 24, 12), "GainTxdB12", "14", "Уровень усиления по передаче (дБ+12)");
  AddField(Int(0, 1, 0), "AGCDisabled", "15", "Автоматическая регулировка усиления");
  AddField(Int(0, 2, 0), "XferMode", "16", "Тип перевода звонка:");
  AddField(Int(0, 10000, 0), "WaitForCmdMs", "20",
           "Время ожидания команды от УАТС после ответа на вызов (мс)");
  AddField(Int(0, 10000, 2000), "WaitAfterPickupMs", "21",
           "Пауза перед началом работы при ответе на вызов (мс)");
  AddField(Int(0, 10000, 500), "InDiscLenMs", "22", "Время реакции на разрыв шлейфа (мс)");
  // The first letter of this key is the Cyrillic Es, as units and files know it.
  AddField(Code("*6*7*0", 0, 30, "012"), "\u0421odeXferLocal", "30",
           "Код перевода вызова (внутренний звонок)");
  AddField(Code("*6", 0, 30, "012"), "CodeReturnLocal", "31",
           "Код возврата к исходному вызову (внутренний звонок)");
  AddField(Code("*6*7*0", 0, 30, "012"), "CodeXferCOCall", "32", "Код перевода вызова (внешний звонок)");
  AddField(Code("*6", 0, 30, "012"), "CodeReturnCOCall", "33",
           "Код возврата к исходному вызову (внешний звонок)");
  AddField(Code("-", 0, 10, "0"), "COCallMask", "34", "Маска внешнего звонка ");
  AddField(Code("-", 0, 30, "012"), "COCallSubst", "35", "Замена маски внешнего звонка ");
  AddField(Code("-", 0, 30, "012"), "CodeMsgLampOn", "38", "Код включения индикатора сообщения");
  AddField(Code("-", 0, 30, "012"), "CodeMsgLampOff", "39", "Код выключения индикатора сообщения");
  AddField(Code("-", 0, 30, "0"), "CodeRingback", "40", "Код 'Абонент свободен, идет вызов'");
  AddField(Code("-", 0, 30, "0"), "CodeBusy", "41", "Код 'Абонент занят'");
  AddField(Code("-", 0, 30, "0"), "CodeDND", "42", "Код 'Не беспокоить'");
  AddField(Code("-", 0, 30, "0"), "CodeAnswer", "43", "Код 'Абонент ответил'");
  AddField(Code("-", 0, 30, "0"), "CodeDisc", "44", "Код 'Разрыв соединения'");
  for (int i = 0; i < 10; ++i) {
    AddField(Code("-", 0, 30, "04"), "PBXCmdTable[" + N(i) + "]", N(50 + i),
             "Код команды " + N(i) + " от УАТС");
  }
  for (int p = 1; p <= type.portCount; ++p) {
    AddField(Int(0, type.timetableCount - 1, 0), "PortTimeTable[" + N(p) + "]", N(600 + p),
             "Расписание для порта " + N(p));
  }
  for (int k = 1; k <= type.portCount; ++k) {
    for (int l = 1; l <= type.portCount; ++l) {
      AddField(Int(0, 1, 0), "PassthroughMode[" + N(k) + "][" + N(l) + "]", N(700 + 10 * k + l),
               k == l ? "Включен " + N(k) : "Порт " + N(l));
    }
  }
}

ZR_TABLE_EXTTABLE::ZR_TABLE_EXTTABLE(const SchemaContext& context)
    : ZR_TABLE_OBJECT("EXTTABLE", "группы разрешенных номеров", "1", EditorPanel::Exttable, 254) {
  Resize(context.type);
}

void ZR_TABLE_EXTTABLE::AppendGroup(int n) {
  AddField(std::make_unique<ZR_CODE_RANGE>(), "ExtTable[" + N(n) + "]", N(n),
           "Группа номеров [" + N(n) + "]");
}

void ZR_TABLE_EXTTABLE::Resize(const DeviceTypeInfo& type) {
  while (FieldCount() > type.numberGroupCount) DeleteAt(type.numberGroupCount);
  for (int n = FieldCount(); n < type.numberGroupCount; ++n) AppendGroup(n);
}

ZR_TABLE_MSGTABLE::ZR_TABLE_MSGTABLE(int n, std::string caption)
    : ZR_TABLE_OBJECT("MsgTable(" + N(n) + ")", std::move(caption), N(2000 + n),
                      EditorPanel::Msgtable, 253) {
  AddField(std::make_unique<ZR_FILE>(), "Desc", "0", "имя файла");
}

ZR_TABLE_MSGTABLES::ZR_TABLE_MSGTABLES()
    : ContainerTable("MSGTABLES", "файлы сообщений", "2", EditorPanel::Base, 253) {}

std::unique_ptr<ZR_TABLE> ZR_TABLE_MSGTABLES::MakeEntry(const SchemaContext&, int n,
                                                        bool appended) const {
  return std::make_unique<ZR_TABLE_MSGTABLE>(
      n, appended ? "сообщение[" + N(n) + "]" : "сообщение " + N(n));
}

}  // namespace zr
