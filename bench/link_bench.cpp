// How fast a stop is noticed by a wait, and what a silent wait costs in CPU.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "device/link.h"
#include "device/loopback.h"

// Times twenty waits on one loopback link, each ended by a stop from a second thread, then one
// silent wait whose processor time is set against its wall time. ClearStop comes before each wait
// so that an earlier stop cannot end it.
int main() {
  using namespace std::chrono;
  auto [ours, theirs] = zr::MakeLoopback();
  zr::Link link(ours.get());
  std::vector<double> latencies;
  for (int i = 0; i < 20; ++i) {
    link.ClearStop();
    steady_clock::time_point pressed;
    std::thread stopper([&] {
      // The delay grows from 37 ms to 284 ms, so each stop falls at a different point of its wait.
      std::this_thread::sleep_for(milliseconds(37 + 13 * i));
      pressed = steady_clock::now();
      link.RequestStop();
    });
    link.WaitForText("never", 0);
    latencies.push_back(duration<double, std::milli>(steady_clock::now() - pressed).count());
    stopper.join();
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("stop noticed after: median %.1f ms, worst %.1f ms (limit 50 ms)\n", latencies[10], latencies.back());

  link.ClearStop();
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = steady_clock::now();
  link.WaitForText("never", 3000);
  const double wall = duration<double>(steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  // User and system time both count: 0.03 s together over a 3 s wait prints 1.000%.
  const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  std::printf("silent 3 s wait: %.3f%% of one core (target < 5%%)\n", 100 * cpu / wall);
  return 0;
}
