// Building a default base, composing and parsing the value list of every table, and a
// test call. Targets: a base builds in under 2 ms; all its tables compose and parse in
// under 5 ms; a call of 50 events walks the full base in under 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "fill_base.h"
#include "model/base.h"
#include "model/call_walk.h"
#include "model/refusal.h"

namespace {

void CollectLeaves(zr::ZR_TABLE& table, std::vector<zr::ZR_TABLE*>& out) {
  const auto children = table.TreeChildren();
  if (children.empty()) out.push_back(&table);
  for (auto* child : children) CollectLeaves(*child, out);
}

void BM_BuildBase(benchmark::State& state) {
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = zr::bench::Allocations();
    auto base = zr::BuildBase("bench.zrc", zr::DefaultDeviceType());
    allocations = zr::bench::Allocations() - before;
    benchmark::DoNotOptimize(base.get());
  }
  state.counters["allocs_per_base"] = static_cast<double>(allocations);
}
BENCHMARK(BM_BuildBase)->Unit(benchmark::kMillisecond);

void BM_ComposeParseAllTables(benchmark::State& state) {
  auto source = zr::BuildBase("a.zrc", zr::DefaultDeviceType());
  auto target = zr::BuildBase("b.zrc", zr::DefaultDeviceType());
  std::vector<zr::ZR_TABLE*> from, to;
  CollectLeaves(*source, from);
  CollectLeaves(*target, to);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = zr::bench::Allocations();
    for (size_t i = 0; i < from.size(); ++i) to[i]->ParseValues(from[i]->ComposeValues());
    allocations = zr::bench::Allocations() - before;
  }
  state.counters["tables"] = static_cast<double>(from.size());
  state.counters["allocs_per_pass"] = static_cast<double>(allocations);
}
BENCHMARK(BM_ComposeParseAllTables)->Unit(benchmark::kMillisecond);

// Every table filled, then every menu's keys lead on to other menus (with repeats and a
// key back), so that a call of 50 events never ends early and meets a new menu at most
// keys.
void BM_WalkCall50Events(benchmark::State& state) {
  auto base = zr::BuildBase("bench.zrc", zr::DefaultDeviceType());
  zr::bench::FillBase(*base, 1);
  for (int m = 0; m < 100; ++m) {
    zr::ZR_TABLE* menu = base->FindTable("MENU(" + std::to_string(m) + ")");
    for (int d = 0; d < 10; ++d) {
      const int to = (m + d * 7 + 1) % 100;
      const std::string code = d == 9 ? "11" : d == 8 ? "12" : "10" + std::string(to < 10 ? "0" : "") + std::to_string(to) + "00000";
      menu->FindField("ActionDTMF[" + std::to_string(d) + "]")->SetValue(code);
    }
    menu->FindField("ActionTO")->SetValue("11");
  }
  std::string error;
  std::string keys;
  for (int i = 0; i < 50; ++i) keys += std::string(i ? "," : "") + (i % 10 == 9 ? "T" : std::to_string(i * 3 % 10));
  const std::vector<zr::CallEvent> events = *zr::ParseCallEvents(keys, error);
  const zr::CallMoment at{2026, 12, 31, 18, 5};
  size_t steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const zr::CallWalk walk = zr::WalkCall(*base, 1, at, events);
    steps = walk.steps.size();
    benchmark::DoNotOptimize(walk.end.data());
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["steps"] = static_cast<double>(steps);
  // The time of one walk over the 1 ms target.
  state.counters["of_target"] = spent.count() / static_cast<double>(state.iterations()) / 1e-3;
}
BENCHMARK(BM_WalkCall50Events)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
