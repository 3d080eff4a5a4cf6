// zrtool convert: a WAV the converter takes to the unit's format, and back. Anything else
// (MP3, FLAC, float WAV...) or --normalize goes to zrtool-extra, which decodes it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "audio/convert.h"
#include "platform/path_text.h"
#include "platform/platform.h"
#include "cli.h"
#include "interrupt.h"
#include "storage/file_io.h"
#include "audio/sound_check.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

std::string LowerExtension(const std::string& path) {
  std::string ext = TextOf(PathOf(path).extension());
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

// The source's rate (none from the unit) and the sound's length: the unit plays 8000
// samples a second, two to a byte.
void PrintSoundLength(uint32_t sampleRate, uint64_t unitBytes) {
  if (sampleRate) std::printf(Tr("Частота дискретизации: %u Гц\n"), static_cast<unsigned>(sampleRate));
  const uint64_t seconds = unitBytes / 4000;
  std::printf(Tr("Длительность звука: %u мин %u с\n"), static_cast<unsigned>(seconds / 60),
              static_cast<unsigned>(seconds % 60));
}

int WriteConverted(const std::string& to, const std::string& from,
                   const std::function<int(OutStream& target, std::string& reason)>& convert, uint64_t& written) {
  try {
    // The target appears only when the conversion succeeded; a signal meanwhile takes
    // the temporary away with the program.
    AtomicFile target(PathOf(to));
    RemoveOnInterrupt(target.temporary());
    struct Restore {
      ~Restore() { RemoveOnInterrupt(""); }
    } restore;
    std::string reason;
    int code;
    {
      auto out = std::make_unique<OutStream>(target.file());
      code = convert(*out, reason);
      written = out->written();
    }
    if (code != kSoundOk) {
      std::fprintf(stderr, "zrtool: %s (%d)\n", reason.c_str(), code);
      return kRefused;
    }
    // A message the unit would play as nothing: the sound was too short to code.
    if (written == 0) {
      std::fprintf(stderr, Tr("zrtool: %s: звук слишком короток: результат пуст\n"), from.c_str());
      return kRefused;
    }
    target.Commit();
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kUsage;
  }
  return kOk;
}

int ConvertFile(const std::string& from, const std::string& to, SoundDirection direction) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(OpenFile(PathOf(from), "rb"), std::fclose);
  if (!source) {
    std::fprintf(stderr, Tr("zrtool: не удалось открыть %s: %s\n"), from.c_str(), std::strerror(errno));
    return kUsage;
  }
  uint64_t written = 0;
  const int code = WriteConverted(to, from, [&](OutStream& target, std::string& reason) {
    auto in = std::make_unique<InStream>(source.get());
    // The converter's own progress lines are English and fixed; zrtool says what it
    // did in the run's language instead.
    return ConvertSound(*in, target, direction, nullptr, &reason);
  }, written);
  if (code != kOk) return code;
  std::error_code ec;
  const bool toUnit = direction == SoundDirection::ToUnit;
  PrintSoundLength(toUnit ? InspectSound(PathOf(from)).format.sampleRate : 0,
                   toUnit ? written : std::filesystem::file_size(PathOf(from), ec));
  return kOk;
}

std::optional<ConvertJob> ConvertArgs(const std::vector<std::string>& argv, int& exitCode) {
  auto args = ParseArgs(argv, {}, {"--normalize"}, 2, 2);
  if (!args) {
    exitCode = kUsage;
    return std::nullopt;
  }
  ConvertJob job{args->positional[0], args->positional[1], SoundDirection::ToUnit, args->Has("--normalize")};
  const bool toUnit = LowerExtension(job.from) != ".zrm" && LowerExtension(job.to) == ".zrm";
  if (!toUnit && !(LowerExtension(job.from) == ".zrm" && LowerExtension(job.to) == ".wav")) {
    exitCode = UsageError(Tr("convert преобразует звук в .zrm или .zrm в .wav"));
    return std::nullopt;
  }
  if (!toUnit && job.normalize) {
    exitCode = UsageError(Tr("--normalize только для звука в .zrm"));
    return std::nullopt;
  }
  if (!toUnit) job.direction = SoundDirection::FromUnit;
  // A pipe would hold the first look at it; a folder or a device gives nothing or no end.
  if (const std::string problem = RegularFileProblem(PathOf(job.from)); !problem.empty()) {
    std::fprintf(stderr, "zrtool: %s\n", problem.c_str());
    exitCode = kUsage;
    return std::nullopt;
  }
  return job;
}

int CmdConvert(const std::vector<std::string>& argv) {
  int exitCode = kOk;
  const std::optional<ConvertJob> job = ConvertArgs(argv, exitCode);
  if (!job) return exitCode;
  // A PCM WAV the converter takes goes its way untouched, in this small program.
  const bool plain = job->direction == SoundDirection::FromUnit ||
                     (!job->normalize && InspectSound(PathOf(job->from)).code == kSoundOk);
  if (plain) return ConvertFile(job->from, job->to, job->direction);
  std::vector<std::string> extra = {"convert"};
  extra.insert(extra.end(), argv.begin(), argv.end());
  return RunSibling("zrtool-extra", extra);
}

}  // namespace zr::cli
