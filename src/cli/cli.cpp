#include "cli.h"

#include <algorithm>
#include <cstdio>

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

ZR_TABLE* TableArg(ZR_BASE& base, const std::string& name) {
  ZR_TABLE* table = base.FindTable(name);
  if (!table) std::fprintf(stderr, "zrtool: no table %s\n", name.c_str());
  return table;
}

ZR_RECORD* FieldArg(ZR_TABLE& table, const std::string& key) {
  ZR_RECORD* field = table.FindField(key);
  if (!field) std::fprintf(stderr, "zrtool: table %s has no field %s\n", table.name.c_str(), key.c_str());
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

int Usage(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "zrtool: %s\n", message.c_str());
  std::fputs(
      "usage: zrtool COMMAND ...\n"
      "  schema [--type 29|28] [TABLE]       tables of a new base, or one table's fields\n"
      "  check [--type 29|28] TABLE KEY VALUE check a value as the field would take it\n"
      "  tokens [--type 29|28] TABLE KEY TEXT split a dial string into its entries\n"
      "  new [--type 29|28] FILE.zrc          save a new default base and its message folder\n"
      "  show FILE.zrc [TABLE] [--display]    TABLE KEY=value lines in file order\n"
      "  get FILE.zrc TABLE KEY               one stored value\n"
      "  set FILE.zrc TABLE KEY VALUE [...]   change values; all or nothing\n"
      "  diff A.zrc B.zrc                     values that differ (exit 1 when any)\n"
      "  convert IN.wav OUT.zrm | IN.zrm OUT.wav\n"
      "                                       sound to the unit's format and back\n"
      "  ports                                serial ports; the unit's USB adapter is marked\n"
      "  info --port P [--password X | --base FILE.zrc]\n"
      "                                       log in and print the device information\n"
      "  upload --port P --object CODE[10] FILE.wav\n"
      "  download --port P --object CODE[10] DIR\n"
      "                                       move a message file (2000..2499, or mailbox 600..649 + 10)\n"
      "  read --port P FILE.zrc [--tables LIST] [--no-messages]\n"
      "                                       read tables (and message files) into the base\n"
      "  write --port P FILE.zrc [--tables LIST] [--replace-files yes|no] [--delete-files yes|no]\n"
      "                                       write tables and reconcile message files\n"
      "  firmware --port P IMAGE              load a firmware image through the boot loader\n"
      "  reset --port P --yes                 clear every setting of the unit\n"
      "  log --port P [--ports 1,3] [--no-system] [--out FILE] [--seconds N]\n"
      "                                       the call-processing log until Ctrl-C\n"
      "  clock --port P [--set now|\"ddmmyy hhmm ss\"]\n"
      "                                       the unit's clock, or set it\n"
      "     device commands also take --on-error stop|retry|skip (default stop)\n",
      stderr);
  return kUsage;
}

}  // namespace zr::cli
