// Shared pieces of the zrtool commands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/convert.h"
#include "model/base.h"
#include "model/compare.h"
#include "model/consistency.h"
#include "storage/base_file.h"
#include "storage/file_lock.h"

namespace zr::cli {

enum Exit { kOk = 0, kRefused = 1, kUsage = 2, kInternal = 70 };  // 70: a fault of the program itself

// Positional arguments and --options; an option listed in `valued` takes the next
// argument as its value, any other is a flag.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  bool Has(const std::string& option) const { return options.count(option) > 0; }
  std::string Get(const std::string& option, const std::string& fallback = "") const;
};

// nullopt (with a usage error) when an option is unknown or lacks its value, or when the
// number of positional arguments is outside [least, most].
std::optional<Args> ParseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& valued,
                              const std::vector<std::string>& flags, size_t least = 0, size_t most = SIZE_MAX);

// The device type of --type (29 unless given); none, said, for an unknown one.
const DeviceTypeInfo* TypeOption(const Args& args);
// `text` as a whole number, all of it digits ("1.5", "2x" and "" are none).
std::optional<int> WholeNumber(const std::string& text);

// A new base of a device type, as an untitled base is.
std::unique_ptr<ZR_BASE> NewBase(const DeviceTypeInfo& type);

// The name of every table of a base, in tree order.
std::vector<std::string> TableNames(const ZR_BASE& base);

// The table and field named on the command line, or a message on stderr that suggests
// the nearest names.
ZR_TABLE* TableArg(ZR_BASE& base, const std::string& name);
ZR_RECORD* FieldArg(ZR_TABLE& table, const std::string& key);

// Sets a field from the command line: an action also in words (ActionCodeFromWords). False
// when the field refused the value (it reported why) or the words name no action.
bool SetFromCommandLine(ZR_TABLE& table, ZR_RECORD& field, const std::string& text);

// Every command's usage on standard error; exit code 2. For no command at all.
int Usage(const std::string& message = "");
// One line on standard error for a command zrtool does not have, with the near names; exit 2.
int UnknownCommand(const std::string& name);
// The command being run, named by usage errors; set once by the program's dispatch.
void SetCommandName(const std::string& name);
// One line on standard error: what is wrong, and where the command's own help is; exit
// code 2.
int UsageError(const std::string& what);
// The program that runs a command: zrtool itself, zrtool-device (the commands that talk
// to a unit: Qt's serial port), or zrtool-extra (the big libraries).
enum class Program { Zrtool, Device, Extra };
struct CommandRow {
  const char* name;
  Program program;
  const char* usage;  // in help order; none on a second row of a name
};
// Every command, once per program that runs it (diff with --port is the device tool's,
// convert of what is not a WAV the extra tool's): dispatch, help, the completion and the
// manual page follow it.
std::span<const CommandRow> CommandTable();
// The first row of a name, or none.
const CommandRow* FindCommand(const std::string& name);
bool IsDeviceCommand(const std::string& name);

// A program's commands by name; each program checks its own against the table at start,
// so a command cannot be dispatched without being listed, or listed and not dispatched.
using Command = int (*)(const std::vector<std::string>&);
bool DispatchMatchesTable(Program program, const std::map<std::string, Command>& commands);
// A helper program's main: `program --version`, or the command arguments[1] names with
// the arguments after it (arguments[0] is the program).
int RunHelper(const char* program, Program which, const std::map<std::string, Command>& commands,
              const std::vector<std::string>& arguments);

// Runs `program` (zrtool-device, zrtool-extra) from zrtool's own folder in place of this
// process, with `args` after the program's name; returns only when it could not be
// started. On Windows zrtool holds both programs' commands and runs them itself.
int RunSibling(const char* program, const std::vector<std::string>& args);

// zrtool-device's commands.
const std::map<std::string, Command>& DeviceCommands();
// zrtool-extra's commands.
const std::map<std::string, Command>& ExtraCommands();

// What zrtool convert was asked; nullopt with the exit code after a usage message.
struct ConvertJob {
  std::string from, to;
  SoundDirection direction;
  bool normalize;
};
std::optional<ConvertJob> ConvertArgs(const std::vector<std::string>& argv, int& exitCode);
// Converts a file the converter takes; the target appears only when it succeeded.
int ConvertFile(const std::string& from, const std::string& to, SoundDirection direction);
// Writes `to` with what `convert` puts into the stream, the bytes it wrote in `written`:
// only when it succeeded and wrote something; `from` names the source in messages. An
// exit code.
int WriteConverted(const std::string& to, const std::string& from,
                   const std::function<int(OutStream& target, std::string& reason)>& convert, uint64_t& written);
// The source's rate (0: not said) and the length of `unitBytes` of the unit's sound.
void PrintSoundLength(uint32_t sampleRate, uint64_t unitBytes);

// One command's usage on standard output; false for an unknown command.
bool CommandUsage(const std::string& name);

// Loads FILE; false with the exit code, and why on stderr (the load reports its own
// message first), when it could not.
bool LoadFile(const std::string& path, OpenBase& open, int& exitCode);

// False, with a message, when the load replaced values of the file with defaults: saving
// the base, or sending it to a unit, would quietly change them.
bool SavesAsLoaded(const OpenBase& open);

// The base's lock for a command that changes it, taken before it is loaded and held until
// the command ends; nullopt when another program holds it (said on stderr: "база занята:
// zrtool set, PID 4711"; exit 2, nothing changed).
std::optional<FileLock> LockBase(const std::string& path);

// A command that changes the base of `path`: its lock taken into `lock` (held until the
// command ends), the base loaded into `open` and fit to be saved as loaded; false with the
// exit code, said on stderr, when one of them fails.
bool LoadToChange(const std::string& path, std::optional<FileLock>& lock, OpenBase& open, int& exitCode);

// Saves atomically; false, with the reason on stderr, when the base could not be saved.
bool SaveReporting(OpenBase& open, const std::string& path);

// Lines "TABLE KEY: this -> other", stored texts for values.
void PrintDifference(const std::string& table, const std::string& key, const std::string& here,
                     const std::string& other);
void PrintDifferences(const std::vector<Difference>& differences);

// A finding of the consistency check as lint prints it: "error TABLE KEY: what to mend".
void PrintFinding(std::FILE* out, const Finding& finding);

int CmdSchema(const std::vector<std::string>& argv);
int CmdCheck(const std::vector<std::string>& argv);
int CmdActions(const std::vector<std::string>& argv);
int CmdTokens(const std::vector<std::string>& argv);
int CmdNew(const std::vector<std::string>& argv);
int CmdShow(const std::vector<std::string>& argv);
int CmdGet(const std::vector<std::string>& argv);
int CmdSet(const std::vector<std::string>& argv);
int CmdDiff(const std::vector<std::string>& argv);
int CmdDiffUnit(const std::vector<std::string>& argv);
int CmdLint(const std::vector<std::string>& argv);
int CmdCall(const std::vector<std::string>& argv);
int CmdHistory(const std::vector<std::string>& argv);
int CmdExport(const std::vector<std::string>& argv);
int CmdImport(const std::vector<std::string>& argv);
// zrtool-extra (Graphviz, libsndfile, espeak-ng: too big to load for every command).
int CmdFlow(const std::vector<std::string>& argv);
int CmdReport(const std::vector<std::string>& argv);
int CmdSay(const std::vector<std::string>& argv);
int CmdAttach(const std::vector<std::string>& argv);
int CmdConvertDecoded(const std::vector<std::string>& argv);
int CmdConvert(const std::vector<std::string>& argv);
int CmdPorts(const std::vector<std::string>& argv);
int CmdInfo(const std::vector<std::string>& argv);
int CmdUpload(const std::vector<std::string>& argv);
int CmdDownload(const std::vector<std::string>& argv);
int CmdRead(const std::vector<std::string>& argv);
int CmdWrite(const std::vector<std::string>& argv);
int CmdFirmware(const std::vector<std::string>& argv);
int CmdReset(const std::vector<std::string>& argv);
int CmdLog(const std::vector<std::string>& argv);
int CmdClock(const std::vector<std::string>& argv);
int CmdFleet(const std::vector<std::string>& argv);
// zrtool-extra: fleet report.
int CmdFleetReport(const std::vector<std::string>& argv);

}  // namespace zr::cli
