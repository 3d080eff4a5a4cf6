// Loading and saving a full base (every table holding non-default values), against the
// floor measured in the same run: reading the file and splitting its lines, and writing
// the same bytes the same safe way. Targets: each under 10 ms, within 10x the floor.
// Beside them, the least work the model's layout asks of a load: one record and one value
// object made and freed for every field of the base, nothing read or checked.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "model/compare.h"
#include "model/refusal.h"
#include "fill_base.h"
#include "storage/base_file.h"
#include "storage/file_io.h"
#include "storage/ini_file.h"
#include "model/text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Saves one filled base to a temporary folder, then times loading and saving it, the two floors,
// and the separate stages of a load. Every figure comes from Measure, which runs a piece of work
// repeatedly and gives its median. The first save must come before the rest, because the loads,
// the floors and the parse all work from that file or its bytes. Messages reported on the way go
// to stderr, apart from the results on stdout.
class Quiet : public zr::Reporter {
 public:
  void Report(const std::string& message) override { std::fprintf(stderr, "unexpected: %s\n", message.c_str()); }
};

// Median milliseconds of `runs` calls.
double Measure(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // With 41 runs this is index 20, the exact middle; an even count gives the upper of the two
  // middle values. At least one run is needed, or there is no element to take.
  return times[times.size() / 2];
}

}  // namespace

int main() {
  Quiet quiet;
  zr::SetReporter(&quiet);
  const fs::path dir = fs::temp_directory_path() / "zr-storage-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "full.zrc";

  zr::OpenBase open;
  open.base = zr::BuildBase(file.string(), zr::DefaultDeviceType());
  zr::bench::FillBase(*open.base, 0);
  zr::SaveBase(open, file);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
  }

  const int runs = 41;
  const double load = Measure(runs, [&] {
    zr::OpenBase loaded;
    if (!zr::LoadBase(loaded, file)) std::abort();
  });
  const double save = Measure(runs, [&] { zr::SaveBase(open, file); });
  const double readFloor = Measure(runs, [&] {
    auto data = zr::ReadFileBytes(file);
    std::vector<std::string_view> lines;
    std::string_view rest = *data;
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      lines.push_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (lines.empty()) std::abort();
  });
  const double writeFloor = Measure(runs, [&] { zr::WriteFileAtomically(dir / "floor.zrc", bytes); });
  const double plainWrite = Measure(runs, [&] { std::ofstream(dir / "plain.zrc", std::ios::binary) << bytes; });

  // Where a load's time goes.
  const double build = Measure(runs, [&] { auto base = zr::BuildBase(file.string(), zr::DefaultDeviceType()); });
  zr::IniFile parsed;
  const double parse = Measure(runs, [&] { parsed.Parse(zr::Cp1251ToUtf8(*zr::ReadFileBytes(file))); });
  auto target = zr::BuildBase(file.string(), zr::DefaultDeviceType());
  const double walk = Measure(runs, [&] { target->LoadFromIni(parsed); });
  int fieldCount = 0;
  zr::ForEachFieldOfBase(*target, [&](zr::ZR_TABLE&, zr::ZR_RECORD&) { ++fieldCount; });
  const double objects = Measure(runs, [&] {
    std::vector<std::unique_ptr<zr::ZR_RECORD>> made;
    made.reserve(fieldCount);
    for (int i = 0; i < fieldCount; ++i)
      made.push_back(std::make_unique<zr::ZR_RECORD>(std::make_unique<zr::ZR_TYPE>(), "", "", ""));
  });

  std::printf("full base file: %zu bytes\n", bytes.size());
  std::printf("load:  %7.3f ms   floor (read + split lines) %7.3f ms   ratio %5.1fx   target < 10 ms, < 10x\n",
              load, readFloor, load / readFloor);
  std::printf("save:  %7.3f ms   floor (same bytes, temp + fsync + rename) %7.3f ms   ratio %5.1fx   "
              "target < 10 ms, < 10x\n",
              save, writeFloor, save / writeFloor);
  std::printf("       load = build a default base %.3f ms + read and parse the file %.3f ms + walk %.3f ms\n",
              build, parse, walk);
  std::printf("       the model's least: %d fields, a record and a value object each made and freed, %.3f ms"
              " = %.1fx the floor\n",
              fieldCount, objects, objects / readFloor);
  std::printf("       (a plain unsynced write of the same bytes takes %.3f ms)\n", plainWrite);
  fs::remove_all(dir);
  return 0;
}
