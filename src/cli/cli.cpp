#include "cli.h"

#include <algorithm>
#include <cstdio>

#include "suggest.h"

namespace zr::cli {

std::string Args::Get(const std::string& option, const std::string& fallback) const {
  auto it = options.find(option);
  return it == options.end() ? fallback : it->second;
}

std::optional<Args> ParseArgs(const std::vector<std::string>& argv,
                              const std::vector<std::string>& valued,
                              const std::vector<std::string>& flags) {
  Args args;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      args.positional.push_back(arg);
    } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
      if (i + 1 >= argv.size()) {
        std::fprintf(stderr, "zrtool: %s needs a value\n", arg.c_str());
        return std::nullopt;
      }
      args.options[arg] = argv[++i];
    } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
      args.options[arg] = "";
    } else {
      std::fprintf(stderr, "zrtool: unknown option %s\n", arg.c_str());
      return std::nullopt;
    }
  }
  return args;
}

bool SelectTypeOption(const Args& args) {
  const std::string text = args.Get("--type", "29");
  int code = 0;
  try {
    size_t used = 0;
    code = std::stoi(text, &used);
    if (used != text.size()) code = -1;
  } catch (const std::exception&) {
    code = -1;
  }
  if (SelectDeviceType(code)) return true;
  std::fprintf(stderr, "zrtool: unknown device type %s (known: 29, 28)\n", text.c_str());
  return false;
}

std::unique_ptr<ZR_BASE> NewBase() { return BuildBase("noname.zrc"); }

namespace {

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
  names.push_back(base.deviceInfo->name);
  names.push_back(base.clock->name);
  return names;
}

ZR_TABLE* TableArg(ZR_BASE& base, const std::string& name) {
  ZR_TABLE* table = base.FindTable(name);
  if (!table) {
    std::fprintf(stderr, "zrtool: no table %s%s\n", name.c_str(), Suggestion(name, TableNames(base)).c_str());
  }
  return table;
}

ZR_RECORD* FieldArg(ZR_TABLE& table, const std::string& key) {
  ZR_RECORD* field = table.FindField(key);
  if (!field) {
    std::vector<std::string> keys;
    for (const auto& f : table.fields) keys.push_back(f->key);
    std::fprintf(stderr, "zrtool: table %s has no field %s%s\n", table.name.c_str(), key.c_str(),
                 Suggestion(key, keys).c_str());
  }
  return field;
}

bool SaveReporting(OpenBase& open, const std::string& path) {
  try {
    SaveBase(open, path);
    return true;
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return false;
  }
}

namespace {

struct CommandHelp {
  const char* name;
  const char* text;
};

const CommandHelp kHelp[] = {
    {"schema", "  schema [--type 29|28] [TABLE]       tables of a new base, or one table's fields\n"},
    {"check", "  check [--type 29|28] TABLE KEY VALUE check a value as the field would take it\n"},
    {"tokens", "  tokens [--type 29|28] TABLE KEY TEXT split a dial string into its entries\n"},
    {"new", "  new [--type 29|28] FILE.zrc          save a new default base and its message folder\n"},
    {"show", "  show FILE.zrc [TABLE] [--display]    TABLE KEY=value lines in file order\n"},
    {"get", "  get FILE.zrc TABLE KEY               one stored value\n"},
    {"set", "  set FILE.zrc TABLE KEY VALUE [...]   change values; all or nothing\n"},
    {"diff", "  diff A.zrc B.zrc                     values that differ (exit 1 when any)\n"},
    {"convert",
     "  convert IN.wav OUT.zrm | IN.zrm OUT.wav\n"
     "                                       sound to the unit's format and back\n"},
    {"ports", "  ports                                serial ports; the unit's USB adapter is marked\n"},
    {"info",
     "  info --port P [--password X | --base FILE.zrc]\n"
     "                                       log in and print the device information\n"},
    {"upload",
     "  upload --port P --object CODE[10] FILE.wav\n"
     "                                       send a message file (2000..2499, or mailbox 600..649 + 10)\n"},
    {"download",
     "  download --port P --object CODE[10] DIR\n"
     "                                       fetch a message file into DIR\n"},
    {"read",
     "  read --port P FILE.zrc [--tables LIST] [--no-messages]\n"
     "                                       read tables (and message files) into the base; a FILE\n"
     "                                       that does not exist is made, of --type\n"},
    {"write",
     "  write --port P FILE.zrc [--tables LIST] [--replace-files yes|no] [--delete-files yes|no]\n"
     "                                       write tables and reconcile message files (without a\n"
     "                                       terminal both file options are needed)\n"},
    {"firmware",
     "  firmware --port P IMAGE [--any-name] load a firmware image through the boot loader\n"},
    {"reset", "  reset --port P --yes                 clear every setting of the unit\n"},
    {"log",
     "  log --port P [--ports 1,3] [--no-system] [--out FILE] [--seconds N]\n"
     "                                       the call-processing log until Ctrl-C\n"},
    {"clock",
     "  clock --port P [--set now|\"ddmmyy hhmm ss\"]\n"
     "                                       the unit's clock, or set it\n"},
};

constexpr const char* kDeviceOptions =
    "     device commands also take --password X (the unit's password; else the base's, or the\n"
    "     default), --type 29|28, --on-error stop|retry|skip (default stop); LIST is table\n"
    "     names with commas, a container standing for all its tables; Ctrl-C stops cleanly\n";

bool IsDeviceCommand(const std::string& name) {
  for (const char* device : {"ports", "info", "upload", "download", "read", "write", "firmware", "reset", "log", "clock"}) {
    if (name == device) return true;
  }
  return false;
}

}  // namespace

int Usage(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "zrtool: %s\n", message.c_str());
  std::fputs("usage: zrtool COMMAND ...   (zrtool COMMAND --help for one command)\n", stderr);
  for (const CommandHelp& help : kHelp) std::fputs(help.text, stderr);
  std::fputs(kDeviceOptions, stderr);
  return kUsage;
}

bool CommandUsage(const std::string& name) {
  for (const CommandHelp& help : kHelp) {
    if (name != help.name) continue;
    std::printf("usage: zrtool %s", help.text + 2);
    if (IsDeviceCommand(name)) std::fputs(kDeviceOptions, stdout);
    return true;
  }
  return false;
}

}  // namespace zr::cli
