// zrtool convert: WAV to the unit's sound format and back.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "audio/convert.h"
#include "cli.h"
#include "progress_out.h"
#include "storage/file_io.h"

namespace zr::cli {
namespace {

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

int CmdConvert(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {}, {});
  if (!args || args->positional.size() != 2) return Usage();
  const std::string& from = args->positional[0];
  const std::string& to = args->positional[1];
  SoundDirection direction;
  if (LowerExtension(from) == ".wav" && LowerExtension(to) == ".zrm") {
    direction = SoundDirection::ToUnit;
  } else if (LowerExtension(from) == ".zrm" && LowerExtension(to) == ".wav") {
    direction = SoundDirection::FromUnit;
  } else {
    return Usage("convert преобразует .wav в .zrm или .zrm в .wav");
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> source(std::fopen(from.c_str(), "rb"), std::fclose);
  if (!source) {
    std::fprintf(stderr, "zrtool: не удалось открыть %s\n", from.c_str());
    return kUsage;
  }
  try {
    // The target appears only when the conversion succeeded.
    AtomicFile target(to);
    std::string reason;
    int code;
    {
      auto in = std::make_unique<InStream>(source.get());
      auto out = std::make_unique<OutStream>(target.file());
      code = ConvertSound(*in, *out, direction, ProgressOut(), &reason);
    }
    EndProgressLine();
    if (code != kSoundOk) {
      std::fprintf(stderr, "zrtool: %s (%d)\n", reason.c_str(), code);
      return kRefused;
    }
    target.Commit();
  } catch (const StorageError& error) {
    std::fprintf(stderr, "zrtool: %s\n", error.what());
    return kUsage;
  }
  return kOk;
}

}  // namespace zr::cli
