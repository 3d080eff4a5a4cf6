#include "message_transfer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "audio/convert.h"
#include "model/table.h"
#include "storage/file_io.h"
#include "model/text.h"
#include "platform/path_text.h"
#include "platform/platform.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const fs::path& path, const char* mode) { return File(OpenFile(path, mode), std::fclose); }

std::string SystemReason(const fs::path& file, int error) { return TextOf(file) + " (" + std::strerror(error) + ")"; }

// A result code: Done, NoFile (a file cannot be opened) or ConversionFailed (the converter
// refused, or the target could not be written: a full disk, no rights); `why` names the
// file and the reason.
int Convert(const fs::path& from, const fs::path& to, SoundDirection direction, std::string& why) {
  File source = Open(from, "rb");
  if (!source) {
    why = SystemReason(from, errno);
    return Code(LinkResult::NoFile);
  }
  File target = Open(to, "wb");
  if (!target) {
    why = SystemReason(to, errno);
    return Code(LinkResult::NoFile);
  }
  std::string reason;
  int code;
  errno = 0;
  {
    InStream in(source.get());
    OutStream out(target.get());
    code = ConvertSound(in, out, direction, nullptr, &reason);
  }
  if (code == kSoundOk && std::fflush(target.get()) == 0) return Code(LinkResult::Done);
  // A system error means the target could not take the sound; otherwise the source is
  // what the converter refused.
  why = errno != 0 ? SystemReason(to, errno) : TextOf(from) + ": " + reason;
  return Code(LinkResult::ConversionFailed);
}

// Waits for the unit's status reply after a transfer: its code, or NoResponse or Stopped.
int StatusReply(Link& link) {
  Reply reply;
  const LinkResult result = link.WaitUntil([&](const std::string& buffer) {
    reply = ParseReply(buffer);
    return reply.complete;
  });
  return result == LinkResult::Done ? reply.code : Code(result);
}

// Whether `wav` converts to the unit file `unitFile` holds: the same codes, of which the
// transfer keeps whole 16-bit words.
bool SameUnitForm(const fs::path& wav, const fs::path& unitFile) {
  std::error_code ec;
  if (!fs::is_regular_file(wav, ec)) return false;
  File source = Open(wav, "rb");
  if (!source) return false;
  std::string form;
  {
    InStream in(source.get());
    OutStream out(&form);
    if (ConvertSound(in, out, SoundDirection::ToUnit, nullptr, nullptr) != kSoundOk) return false;
  }
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileBytes(unitFile);
  } catch (const StorageError&) {
    return false;
  }
  return bytes && (*bytes == form || *bytes == form.substr(0, ArrivesAs(form.size())));
}

bool Final(int result) {
  return result == Code(LinkResult::Done) || result == Code(LinkResult::Stopped) ||
         result == Code(LinkResult::CancelledByPeer) || result == Code(LinkResult::LineDropped) ||
         result == Code(LinkResult::Flooded);
}

// Before an attempt: an earlier one the unit left unanswered may still be answered, so
// the line is proved in step first. False (with `result` set) when it is not.
bool InStep(Console& console, int attempt, int& result) {
  if (attempt > 0 && result == Code(LinkResult::NoResponse)) console.LostStep();
  if (console.InStep()) return true;
  result = Code(console.link().StopRequested() ? LinkResult::Stopped
                 : console.link().Dropped()     ? console.link().Gone()
                                                : LinkResult::NoResponse);
  return false;
}

}  // namespace

std::string UnitFileName(const fs::path& wav) {
  const std::string stem = TextOf(wav.stem());
  std::string name;
  size_t count = 0;
  for (size_t pos = 0; pos < stem.size() && count < 12; ++count) {
    const size_t start = pos;
    auto cp = NextCodePoint(stem, pos);
    if (!cp) {
      ++pos;
      name += '_';
    } else if (*cp < '!' || *cp == '?' || !ToCp1251(*cp)) {
      name += '_';
    } else {
      name.append(stem, start, pos - start);
    }
  }
  return name;
}

Outcome UploadFile(Console& console, const ZR_TABLE& table, const std::string& suffix, const fs::path& wav,
                   const fs::path& tempFolder, const TransferProgress& progress, bool* refusedAsHeld, UnitFile* sent) {
  Link& link = console.link();
  std::string why;
  link.SetTimeout(5000);
  link.PurgeRead();
  int result = Code(LinkResult::NoResponse);
  if (refusedAsHeld) *refusedAsHeld = false;
  for (int attempt = 0; attempt < 3 && !Final(result) && !(refusedAsHeld && result == Code(LinkResult::FileExists)); ++attempt) {
    if (!InStep(console, attempt, result)) continue;
    std::error_code ec;
    if (!fs::exists(wav, ec)) {
      why = TextOf(wav);
      result = Code(LinkResult::NoFile);
      continue;
    }
    const fs::path converted = tempFolder / PathOf(UnitFileName(wav) + ".zrm");
    fs::remove(converted, ec);
    result = Convert(wav, converted, SoundDirection::ToUnit, why);
    if (result != Code(LinkResult::Done)) continue;  // a refused WAV is never announced to the unit
    link.Write(" ul " + table.value + suffix + " ");
    link.ClearBuffer();
    // The unit may refuse the file at once, with a status reply instead of "C".
    Reply refused;
    result = Code(link.WaitUntil([&](const std::string& b) {
      refused = ParseReply(b);
      return refused.complete || b.find('C') != std::string::npos;
    }));
    if (result == Code(LinkResult::Done) && refused.complete) result = refused.code == Code(LinkResult::Done) ? Code(LinkResult::NoResponse) : refused.code;
    if (result != Code(LinkResult::Done)) continue;
    link.PurgeRead();
    if (SendFile(link, converted, progress) == LinkResult::Stopped) {
      result = Code(LinkResult::Stopped);
      continue;
    }
    result = StatusReply(link);
    if (result == Code(LinkResult::Done) && sent) *sent = {TextOf(converted.filename()), ArrivesAs(fs::file_size(converted, ec))};
  }
  if (result == Code(LinkResult::NoResponse) || result == Code(LinkResult::Stopped)) console.LostStep();
  if (refusedAsHeld && result == Code(LinkResult::FileExists)) {
    *refusedAsHeld = true;
    return console.OutcomeOf(Code(LinkResult::Done), table, Direction::Write);
  }
  return console.OutcomeOf(result, table, Direction::Write, result == Code(LinkResult::NoFile) || result == Code(LinkResult::ConversionFailed) ? why : "");
}

Outcome DownloadFile(Console& console, const ZR_TABLE& table, const std::string& suffix, const fs::path& localFolder,
                 const fs::path& tempFolder, std::string& wavName, const TransferProgress& progress,
                 const fs::path& keptFolder) {
  Link& link = console.link();
  link.SetTimeout(5000);
  link.PurgeRead();
  wavName.clear();
  std::string why;
  int result = Code(LinkResult::NoResponse);
  for (int attempt = 0; attempt < 3 && !Final(result); ++attempt) {
    if (!InStep(console, attempt, result)) continue;
    link.Write(" dl " + table.value + suffix + " ");
    link.ClearBuffer();
    bool none = false;
    result = Code(link.WaitUntil([&](const std::string& b) {
      if (b.find('-') != std::string::npos) return none = true;
      return b.find("START") != std::string::npos;
    }));
    if (result != Code(LinkResult::Done)) continue;
    if (none) {
      result = Code(LinkResult::NoFile);
      continue;
    }
    std::error_code ec;
    if (!fs::is_directory(localFolder, ec)) fs::create_directory(localFolder, ec);
    std::string received;
    const LinkResult transfer = ReceiveFile(link, tempFolder, received, progress);
    const int transferError = errno;
    if (transfer == LinkResult::Stopped) {
      result = Code(LinkResult::Stopped);
      continue;
    }
    if (transfer == LinkResult::UnsafeFileName) {
      // The unit will offer the same name again: no retry, and the user learns why.
      StatusReply(link);
      result = Code(LinkResult::UnsafeFileName);
      break;
    }
    if (transfer == LinkResult::NoFile) {
      // The temporary copy could not be written: the same would happen again.
      StatusReply(link);
      why = SystemReason(tempFolder, transferError);
      result = Code(LinkResult::ConversionFailed);
      break;
    }
    result = StatusReply(link);
    if (result != Code(LinkResult::Done)) continue;
    // The unit said OK but no file came: nothing may be converted.
    if (transfer != LinkResult::Done || received.empty()) {
      result = Code(LinkResult::ConversionFailed);
      continue;
    }
    const fs::path unitFile = tempFolder / PathOf(received);
    wavName = TextOf(PathOf(received).replace_extension(".wav"));
    if (!keptFolder.empty() && SameUnitForm(keptFolder / PathOf(wavName), unitFile)) {
      fs::remove(unitFile, ec);
      result = Code(LinkResult::Done);
      break;
    }
    const fs::path target = localFolder / PathOf(wavName);
    fs::remove(target, ec);
    result = Convert(unitFile, target, SoundDirection::FromUnit, why);
    fs::remove(unitFile, ec);
    if (result != Code(LinkResult::Done)) {
      fs::remove(target, ec);
      wavName.clear();
      result = Code(LinkResult::ConversionFailed);
      break;  // a full disk or a refused file stays so: no retry
    }
  }
  if (result == Code(LinkResult::NoResponse) || result == Code(LinkResult::Stopped)) console.LostStep();
  if (result == Code(LinkResult::NoFile)) return Outcome::Done;
  return console.OutcomeOf(result, table, Direction::Read, result == Code(LinkResult::ConversionFailed) ? why : "");
}

namespace {

}  // namespace

}  // namespace zr
