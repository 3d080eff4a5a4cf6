// Building a default base, and composing and parsing the value list of every table.
// Targets: a base builds in under 2 ms; all its tables compose and parse in under 5 ms.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "model/base.h"
#include "model/report.h"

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

}  // namespace

BENCHMARK_MAIN();
