/*
 * Gives the zrtool commands their common ground: splitting arguments, finding tables and fields,
 * loading, locking and saving a base, and printing help and errors. A helper program enters
 * through RunHelper, which picks the language, checks its commands against kCommands, stores the
 * command's name and then calls the command with the remaining arguments. That name lives in
 * g_command, and UsageError and LockBase put it in their texts, so it has to be set before either
 * of them runs. A command that changes a base goes through LoadToChange first and SaveReporting
 * last.
 */
#include "cli.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "model/action.h"
#include "storage/file_io.h"
#include "suggest.h"
#include "version/version.h"
#include "i18n/tr.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr::cli {

// A flag is stored with empty text, so for a flag that was given this returns "" and not the
// fallback; Has is the way to ask about a flag.
std::string Args::Get(const std::string& option, const std::string& fallback) const {
  auto it = options.find(option);
  return it == options.end() ? fallback : it->second;
}

// Walks the arguments once and checks the count afterwards, so a bad option is reported before a
// missing or extra positional. The exit code of UsageError is dropped here: nullopt tells the
// caller that the message is already out. An option given twice keeps its last value.
std::optional<Args> ParseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& valued,
                              const std::vector<std::string>& flags, size_t least, size_t most) {
  Args args;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    // An option needs two dashes and at least one more character. "-", "--" and "-5" are therefore
    // positional, and a VALUE that starts with a single dash needs no escape.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      args.positional.push_back(arg);
    } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
      // The next argument is taken whatever it looks like: with --port in `valued`, "--port
      // --json" stores "--json" as the port. Only the end of the list counts as a missing value.
      if (i + 1 >= argv.size()) {
        UsageError(Format(Tr("у %1 нет значения"), {arg}));
        return std::nullopt;
      }
      // Moving i on keeps the value from being read a second time as an argument of its own.
      args.options[arg] = argv[++i];
    } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
      args.options[arg] = "";
    } else {
      // Both lists feed the suggestion, so a misspelt option can be matched to a flag as well as
      // to an option with a value.
      std::vector<std::string> known = valued;
      known.insert(known.end(), flags.begin(), flags.end());
      UsageError(Format(Tr("неизвестный параметр %1"), {arg}) + Suggestion(arg, known));
      return std::nullopt;
    }
  }
  if (args.positional.size() < least) {
    UsageError(Tr("не хватает аргументов"));
    return std::nullopt;
  }
  if (args.positional.size() > most) {
    // positional[most] is the first one too many: with most = 2 and three given, index 2 names the
    // third. The check above guarantees that the index exists.
    UsageError(Format(Tr("лишний аргумент %1"), {args.positional[most]}));
    return std::nullopt;
  }
  return args;
}

std::optional<int> WholeNumber(const std::string& text) {
  // The limit of nine digits keeps std::stoi inside a 32-bit int: 999999999 is below 2147483647,
  // while ten digits could overflow and make it throw. Signs and spaces are refused as well, so a
  // result is never negative. Leading zeros pass: "007" gives 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

const DeviceTypeInfo* TypeOption(const Args& args) {
  const std::string text = args.Get("--type", "29");
  // Text that is no whole number enters the lookup as -1, a value WholeNumber itself cannot
  // return, so "2x" and an unlisted number share one error path. The message shows the text as it
  // was typed.
  if (const DeviceTypeInfo* type = FindDeviceType(WholeNumber(text).value_or(-1))) return type;
  std::fprintf(stderr, Tr("zrtool: неизвестный тип устройства %s (известны: 29, 28)\n"), text.c_str());
  return nullptr;
}

std::unique_ptr<ZR_BASE> NewBase(const DeviceTypeInfo& type) { return BuildBase("noname.zrc", type); }

namespace {

// Depth first, each table before the tables inside it: a container A holding B and C, followed by
// D, gives A, B, C, D. The name of the table passed in is not added, and fields that are not
// tables are passed over.
void CollectTableNames(const ZR_TABLE& table, std::vector<std::string>& names) {
  for (const auto& field : table.fields) {
    if (const ZR_TABLE* sub = AsTable(*field)) {
      names.push_back(sub->name);
      CollectTableNames(*sub, names);
    }
  }
}

}  // namespace

std::vector<std::string> TableNames(const ZR_BASE& base) {
  std::vector<std::string> names;
  CollectTableNames(base, names);
  // These two are reached through members of the base, so their names are added by hand after the
  // walk.
  names.push_back(base.deviceInfo->name);
  names.push_back(base.clock->name);
  return names;
}

// The list of names is built only on a miss, so a table that is found costs just the lookup.
// Callers must test for null, and need not print anything more when they get it.
ZR_TABLE* TableArg(ZR_BASE& base, const std::string& name) {
  ZR_TABLE* table = base.FindTable(name);
  if (!table) {
    std::fprintf(stderr, Tr("zrtool: нет таблицы %s%s\n"), name.c_str(), Suggestion(name, TableNames(base)).c_str());
  }
  return table;
}

ZR_RECORD* FieldArg(ZR_TABLE& table, const std::string& key) {
  ZR_RECORD* field = table.FindField(key);
  if (!field) {
    std::vector<std::string> keys;
    // Only the direct fields of this table are offered; a key that sits in a nested table is not
    // suggested.
    for (const auto& f : table.fields) keys.push_back(f->key);
    std::fprintf(stderr, Tr("zrtool: в таблице %s нет поля %s%s\n"), table.name.c_str(), key.c_str(),
                 Suggestion(key, keys).c_str());
  }
  return field;
}

// A field whose type is not an action takes the text as it is. For an action, a first character
// from 0 to 9 marks a code, which also goes to SetValue unchanged; other text, the empty one
// included, must first be turned into a code by ActionCodeFromWords. So "12" is tried as a code
// and "abc" as words.
bool SetFromCommandLine(ZR_TABLE& table, ZR_RECORD& field, const std::string& text) {
  const auto* action = dynamic_cast<const ZR_ACTION*>(field.type.get());
  const bool code = !text.empty() && text[0] >= '0' && text[0] <= '9';
  if (!action || code) return field.SetValue(text);
  const std::optional<std::string> words = ActionCodeFromWords(*action, text);
  if (!words) {
    std::fprintf(stderr, Tr("zrtool: %s %s: «%s» — не действие этого поля (его действия: zrtool actions %s %s)\n"),
                 table.name.c_str(), field.key.c_str(), text.c_str(), table.name.c_str(), field.key.c_str());
    return false;
  }
  return field.SetValue(*words);
}

// exitCode is written only on failure, so it says nothing after a true. The two failures differ: a
// path that RegularFileProblem objects to gives kUsage, a file that LoadBase does not load gives
// kRefused.
bool LoadFile(const std::string& path, OpenBase& open, int& exitCode) {
  if (const std::string problem = RegularFileProblem(PathOf(path)); !problem.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", problem.c_str());
    exitCode = kUsage;
    return false;
  }
  if (!LoadBase(open, PathOf(path))) {
    std::fprintf(stderr, Tr("zrtool: %s не загружен\n"), path.c_str());
    exitCode = kRefused;
    return false;
  }
  return true;
}

// Goes by what the load left in resetValues, so it means something only after LoadFile has filled
// `open`. It checks and reports but changes nothing, and the exit code is left to the caller.
bool SavesAsLoaded(const OpenBase& open) {
  if (open.resetValues.empty()) return true;
  std::fprintf(stderr, Tr("zrtool: %s не изменён: в нём есть значения, которые база не принимает (исправьте их в файле)\n"),
               TextOf(open.fileName).c_str());
  return false;
}

// Only StorageError becomes a message and false; any other exception passes on to the caller.
bool SaveReporting(OpenBase& open, const std::string& path) {
  try {
    SaveBase(open, PathOf(path));
    return true;
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return false;
  }
}

void PrintDifference(const std::string& table, const std::string& key, const std::string& here,
                     const std::string& other) {
  std::printf("%s %s: %s -> %s\n", table.c_str(), key.c_str(), here.c_str(), other.c_str());
}

void PrintDifferences(const std::vector<Difference>& differences) {
  // The values are fetched from the records at print time, so the compared bases must stay alive
  // and unchanged between the comparison and this call.
  for (const Difference& d : differences) PrintDifference(d.table->name, d.field->key, d.field->GetValue(), d.other->GetValue());
}

namespace {

// The order of rows matters twice: it is the order of the help, and the first row of a name is the
// one FindCommand returns. A second row for a name exists only so that DispatchMatchesTable
// expects the command in that program too, and it carries no text. A helper's new command needs
// both a row here and an entry in that program's map; with one of them missing, RunHelper ends
// with kInternal whatever it was asked. Each text starts with two spaces, which CommandUsage cuts
// off, and ends with its own line break.
const CommandRow kCommands[] = {
    {"schema", Program::Zrtool, TrLater("  schema [--type 29|28] [TABLE]       таблицы новой базы или поля одной таблицы\n")},
    {"check", Program::Zrtool, TrLater("  check [--type 29|28] TABLE KEY VALUE проверить значение так, как его примет поле\n")},
    {"actions", Program::Zrtool,
     TrLater("  actions [--type 29|28] [TABLE KEY]   виды действий (все или те, что берёт поле): код, слова,\n"
     "                                       что идёт после двоеточия; set и check берут действие кодом\n"
     "                                       или словами, как их печатает show --display\n")},
    {"tokens", Program::Zrtool, TrLater("  tokens [--type 29|28] TABLE KEY TEXT разобрать строку набора на элементы\n")},
    {"new", Program::Zrtool, TrLater("  new [--type 29|28] FILE.zrc          создать новую базу и её папку сообщений\n")},
    {"show", Program::Zrtool, TrLater("  show FILE.zrc [TABLE] [--display]    строки TABLE KEY=значение в порядке файла\n")},
    {"get", Program::Zrtool, TrLater("  get FILE.zrc TABLE KEY               одно значение\n")},
    {"set", Program::Zrtool, TrLater("  set FILE.zrc TABLE KEY VALUE [...]   изменить значения: все или ни одного\n")},
    {"diff", Program::Zrtool,
     TrLater("  diff A.zrc B.zrc                     различающиеся значения (код 1, если есть)\n"
     "  diff --port P FILE.zrc [--tables LIST] [--verbose]\n"
     "                                       значения и файлы сообщений, которыми база отличается от\n"
     "                                       устройства (код 1, если есть или прочитано не всё)\n")},
    {"diff", Program::Device, nullptr},  // with --port
    {"lint", Program::Zrtool,
     TrLater("  lint FILE.zrc [--json]               проверка базы целиком: \"error|warning|note ТАБЛИЦА ПОЛЕ:\n"
     "                                       что исправить\" (код 1, если есть ошибки)\n")},
    {"call", Program::Zrtool,
     TrLater("  call FILE.zrc --port N [--at \"ГГГГ-ММ-ДД ЧЧ:ММ\"] [--keys \"1,#,T,F\"] [--json]\n"
     "                                       пробный звонок: что сделает устройство, шаг за шагом и\n"
     "                                       почему (T тишина, F факс, B занято, N нет ответа, H отбой);\n"
     "                                       --save ИМЯ [--expect КОНЕЦ] — сохранить в базе как проверку\n"
     "  call FILE.zrc --all [--json]         все сохранённые звонки (код 1, если какой-то кончился\n"
     "                                       иначе); call FILE.zrc --forget ИМЯ — убрать звонок\n")},
    {"flow", Program::Extra,
     TrLater("  flow FILE.zrc [--port N] (--dot | --svg FILE | --pdf FILE)\n"
     "                                       схема вызовов: от портов через расписания и профили\n"
     "                                       к меню и действиям\n")},
    {"report", Program::Extra,
     TrLater("  report FILE.zrc (--html FILE | --pdf FILE)\n"
     "                                       отчёт о настройках для заказчика: параметры, расписания,\n"
     "                                       профили и меню с действиями словами, сообщения, проверка,\n"
     "                                       схема вызовов\n")},
    {"history", Program::Zrtool,
     TrLater("  history [--serial N] list | show ID | restore ID FILE.zrc\n"
     "                                       снимки устройств после каждого чтения и записи: список,\n"
     "                                       содержимое, восстановление в новую базу с её сообщениями\n")},
    {"export", Program::Zrtool,
     TrLater("  export FILE.zrc mailboxes|number-groups|menu-keys --csv [--output FILE] [--passwords]\n"
     "        [--separator ,|;]                список для таблицы (ящики: номер, владелец, приветствие;\n"
     "                                       пароли — только с --passwords; группы номеров; клавиши\n"
     "                                       меню с действиями словами) на вывод или в файл\n")},
    {"import", Program::Zrtool,
     TrLater("  import FILE.zrc mailboxes|number-groups|menu-keys LIST.csv\n"
     "                                       список из таблицы в базу: всё или ничего; UTF-8, «,» или «;»,\n"
     "                                       названия столбцов по-русски или по-английски; пустая ячейка\n"
     "                                       оставляет значение, «-» очищает его\n")},
    {"convert", Program::Zrtool,
     TrLater("  convert IN OUT.zrm [--normalize] | IN.zrm OUT.wav\n"
     "                                       звук (WAV, MP3, Ogg, Opus, FLAC...) в формат устройства и\n"
     "                                       обратно; --normalize: пик -1 дБ, без тишины по краям\n")},
    {"convert", Program::Extra, nullptr},  // what is not a WAV
    {"attach", Program::Extra,
     TrLater("  attach FILE.zrc TABLE SOUND [--normalize] [--replace]\n"
     "                                       звук (WAV, MP3, Ogg, Opus, FLAC...) в сообщение MsgTable(N)\n"
     "                                       или приветствие ящика: в папку таблицы и в её поле, как\n"
     "                                       \"Обзор\" в окне; файл с тем же именем, но другим звуком\n"
     "                                       заменяется только с --replace\n")},
    {"say", Program::Extra,
     TrLater("  say [--voice ru|en] [--rate N] TEXT OUT.wav\n"
     "                                       озвучить текст: WAV 8000 Гц моно для устройства\n")},
    {"ports", Program::Device,
     TrLater("  ports                                последовательные порты; USB-адаптер устройства отмечен\n"
     "  ports --check [PORT...]              можно ли открыть каждый порт, а если нет — почему и что\n"
     "                                       сделать (код 1, если хоть один нельзя)\n")},
    {"info", Program::Device,
     TrLater("  info --port P [--password X | --base FILE.zrc]\n"
     "                                       войти и показать сведения об устройстве\n")},
    {"upload", Program::Device,
     TrLater("  upload --port P --object CODE[10] FILE.wav\n"
     "                                       передать файл сообщения (2000..2499 или ящик 600..649 и 10),\n"
     "                                       если он поместится, и сверить, что устройство его хранит\n")},
    {"download", Program::Device,
     TrLater("  download --port P --object CODE[10] DIR\n"
     "                                       получить файл сообщения в папку DIR\n")},
    {"read", Program::Device,
     TrLater("  read --port P FILE.zrc [--tables LIST] [--no-messages] [--save-partial] [--no-verify]\n"
     "        [--verbose]                    прочитать таблицы (и файлы сообщений) в базу, каждую\n"
     "                                       дважды (--no-verify: один раз, и значение, искажённое\n"
     "                                       помехами на линии, попадёт в базу); если FILE\n"
     "                                       нет, создаётся новая база типа --type; база сохраняется,\n"
     "                                       только если прочитано всё (или с --save-partial)\n")},
    {"write", Program::Device,
     TrLater("  write --port P FILE.zrc [--tables LIST] [--replace-files yes|no|all] [--delete-files yes|no]\n"
     "        [--no-verify] [--force] [--changed]\n"
     "                                       записать таблицы и файлы сообщений и сверить записанное\n"
     "                                       (--changed: сначала прочитать устройство и записать только\n"
     "                                       таблицы, которые отличаются)\n"
     "                                       (файл, который устройство держит тем же, что в последнем\n"
     "                                       снимке, не посылается снова, с all — посылается)\n"
     "                                       (--no-verify: без сверки, искажённое на линии не заметить)\n"
     "                                       (без терминала нужны оба параметра о файлах); база, в которой\n"
     "                                       проверка (lint) находит ошибки или пробный звонок (call --all)\n"
     "                                       кончается не так, записывается только с --force\n"
     "                                       (не в терминал — только неудачные таблицы и итог;\n"
     "                                       --verbose — каждая таблица, как в терминале)\n")},
    {"firmware", Program::Device,
     TrLater("  firmware --port P IMAGE [--any-name] загрузить прошивку через загрузчик\n")},
    {"reset", Program::Device, TrLater("  reset --port P --yes                 сбросить все настройки устройства\n")},
    {"log", Program::Device,
     TrLater("  log --port P [--ports 1,3] [--no-system] [--out FILE] [--seconds N]\n"
     "                                       журнал обработки звонков до Ctrl-C\n")},
    {"clock", Program::Device,
     TrLater("  clock --port P [--set now|\"ddmmyy hhmm ss\"]\n"
     "                                       часы устройства или их установка\n")},
    {"fleet", Program::Device,
     TrLater("  fleet add INVENTORY NAME --port P --base FILE.zrc [--serial N] [--tags T,...]\n"
     "        [--password-env VAR | --password-file FILE | --password-keyring]\n"
     "                                       внести устройство в перечень (или изменить его запись)\n"
     "  fleet list INVENTORY [--only LIST] [--json | --metrics FILE]\n"
     "                                       устройства: последний снимок, последняя связь, отличия\n"
     "                                       (--metrics: в файл для node exporter, целиком или никак)\n"
     "  fleet facts|backup|diff|write|firmware INVENTORY [--only LIST] [--jobs N] [--timeout S] [--window N] [--json]\n"
     "        [--on-failure CMD] [--on-drift CMD] [--on-done CMD]\n"
     "                                       CMD — через оболочку для каждого устройства, которое не удалось,\n"
     "                                       отличается от базы или удалось; ZR_UNIT, ZR_STATUS, ZR_MESSAGE\n"
     "                                       в окружении, строка JSON устройства на входе\n"
     "                                       facts: вход и что устройство говорит о себе (номер, версия, место, часы);\n"
     "                                       backup [--git DIR] [--full]: всё из устройств в их историю (и в git);\n"
     "                                       файлы, которые те же, что в прошлом снимке, берутся из него;\n"
     "                                       diff: устройства против своих баз, значения и записи;\n"
     "                                       write --replace-files yes|no|all --delete-files yes|no [--canary N]\n"
     "                                       [--resume] [--force] [--changed]: свои базы в устройства со\n"
     "                                       сверкой (--changed: только то, что отличается);\n"
     "                                       firmware IMAGE [--version A.BB.CC]: прошивка, сверка версии;\n"
     "                                       код 0, только если всё удалось со всеми устройствами\n"
     "  fleet report INVENTORY (--html FILE | --pdf FILE) [--only LIST]\n"
     "                                       отчёт: итог, отличия, часы, место, версия, возраст снимка\n")},
    {"fleet", Program::Extra, nullptr},  // report
};

// Stored untranslated, like the texts of the table above, because the language is chosen at run
// time; Usage and CommandUsage call Tr when they print it.
constexpr const char* kDeviceOptions =
    TrLater("     команды обмена с устройством принимают также --password X (пароль устройства; иначе из\n"
    "     базы или по умолчанию) или --password-env VAR (он же из переменной: его не видно в списке\n"
    "     процессов), --type 29|28, --on-error stop|retry|skip (по умолчанию stop);\n"
    "     LIST — имена таблиц через запятую, контейнер означает все его таблицы; Ctrl-C — \"Стоп\";\n"
    "     P — путь устройства, COM-порт, tcp://УЗЕЛ:ПОРТ, rfc2217://УЗЕЛ:ПОРТ или tls://УЗЕЛ:ПОРТ;\n"
    "     --ca FILE — удостоверяющий центр сервера tls:// (иначе системное хранилище);\n"
    "     --window N — сколько чтений посылать разом (1 — по одному; иначе 8, если отклик линии\n"
    "     от 20 мс, и по одному, если быстрее)\n");

}  // namespace

// The span looks into a static array, so it stays valid for the whole run.
std::span<const CommandRow> CommandTable() { return kCommands; }

// The match is exact and the first row wins. For the names with two rows that is the Zrtool row of
// diff and convert, and the Device row of fleet.
const CommandRow* FindCommand(const std::string& name) {
  for (const CommandRow& row : kCommands) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Goes by the first row alone: fleet counts as a device command, while diff does not, although it
// has a Device row as well. An unknown name gives false.
bool IsDeviceCommand(const std::string& name) {
  const CommandRow* row = FindCommand(name);
  return row && row->program == Program::Device;
}

// Both sides become sets, so row order is irrelevant and a name missing on either side fails the
// check. For Program::Extra the rows give flow, report, convert, attach, say and fleet, and the
// map must hold just those.
bool DispatchMatchesTable(Program program, const std::map<std::string, Command>& commands) {
  std::set<std::string> listed;
  for (const CommandRow& row : kCommands) {
    if (row.program == program) listed.insert(row.name);
  }
  std::set<std::string> dispatched;
  for (const auto& [name, function] : commands) dispatched.insert(name);
  if (listed == dispatched) return true;
  std::fprintf(stderr, "zrtool: the program's commands differ from the command table\n");
  return false;
}

int RunHelper(const char* program, Program which, const std::map<std::string, Command>& commands,
              const std::vector<std::string>& arguments) {
  // The language is set before anything else because the usage and error texts below go through
  // Tr.
  SetLanguage(LanguageFromEnvironment(UserLocaleName()));
  // Checked before the arguments are looked at, so a mismatch shows on any run of the program,
  // even with --version.
  if (!DispatchMatchesTable(which, commands)) return kInternal;
  if (arguments.size() < 2) return Usage();
  if (arguments[1] == "--version") {
    std::printf("%s\n", VersionLine(program).c_str());
    return kOk;
  }
  auto it = commands.find(arguments[1]);
  if (it == commands.end()) return Usage(Tr("неизвестная команда ") + arguments[1]);
  // Must come before the call, since the command's usage errors and its base lock carry this name.
  SetCommandName(arguments[1]);
  // Leaves out the program and the command name: {"zrtool-device", "ports", "--check"} calls the
  // ports command with {"--check"}.
  return it->second(std::vector<std::string>(arguments.begin() + 2, arguments.end()));
}

namespace {

// One name for the whole process, not guarded against use from several threads. It is empty until
// SetCommandName runs, and a usage error before that would point to help without naming a command.
std::string g_command;

}  // namespace

void SetCommandName(const std::string& name) { g_command = name; }

// The caller owns the lock inside the optional and has to keep it until its save is done. The
// second argument identifies the holder by command, for example "zrtool set". Only StorageError is
// turned into nullopt.
std::optional<FileLock> LockBase(const std::string& path) {
  try {
    return FileLock(PathOf(path), "zrtool " + g_command, Tr("база занята"));
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return std::nullopt;
  }
}

// The lock comes first so that another program using the same lock cannot change the file between
// this load and the later save, which would then overwrite that change. A lock that is not
// obtained gives kUsage, a failed load gives the code LoadFile chose, and values replaced on
// loading give kRefused. When a later step fails, `lock` stays filled, so the base remains locked
// until the caller lets go of it.
bool LoadToChange(const std::string& path, std::optional<FileLock>& lock, OpenBase& open, int& exitCode) {
  lock = LockBase(path);
  if (!lock) {
    exitCode = kUsage;
    return false;
  }
  if (!LoadFile(path, open, exitCode)) return false;
  if (SavesAsLoaded(open)) return true;
  exitCode = kRefused;
  return false;
}

// Returns the exit code so that a command can end with `return UsageError(...)`.
int UsageError(const std::string& what) {
  std::fprintf(stderr, "zrtool: %s (zrtool %s --help)\n", what.c_str(), g_command.c_str());
  return kUsage;
}

int Usage(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "zrtool: %s\n", message.c_str());
  std::fputs(Tr("использование: zrtool COMMAND ...   (zrtool COMMAND --help — об одной команде)\n"), stderr);
  for (const CommandRow& row : kCommands) {
    // The second rows of diff, convert and fleet have a null text, which must not reach fputs; the
    // help for those names is in their first rows.
    if (row.usage) std::fputs(Tr(row.usage), stderr);
  }
  std::fputs(Tr(kDeviceOptions), stderr);
  return kUsage;
}

int UnknownCommand(const std::string& name) {
  std::vector<std::string> names;
  // Names come from the whole table, so commands that a helper program runs are suggested too.
  for (const CommandRow& row : kCommands) names.push_back(row.name);
  std::fprintf(stderr, Tr("zrtool: неизвестная команда %s%s (zrtool --help — все команды)\n"), name.c_str(),
               Suggestion(name, names).c_str());
  return kUsage;
}

bool CommandUsage(const std::string& name) {
  for (const CommandRow& row : kCommands) {
    // A row without text is skipped and does not end the search, so a name with two rows finds its
    // help whichever row holds it.
    if (name != row.name || !row.usage) continue;
    // The + 2 steps over the indent used in the full list, so the row "  get FILE.zrc ..." comes
    // out as "zrtool get FILE.zrc ...". A translation of a row must therefore begin with two
    // one-byte characters to skip, as the original does.
    std::printf(Tr("использование: zrtool %s"), Tr(row.usage) + 2);
    // IsDeviceCommand looks at the first row, so these options follow the help of fleet but not
    // that of diff. Help that was asked for goes to stdout, whereas Usage writes to stderr.
    if (IsDeviceCommand(name)) std::fputs(Tr(kDeviceOptions), stdout);
    return true;
  }
  return false;
}

}  // namespace zr::cli
