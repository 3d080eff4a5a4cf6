// Counts heap allocations of the whole program, so a benchmark can report them.
#pragma once

#include <atomic>
#include <cstddef>

namespace zr::bench {

std::size_t Allocations();

}  // namespace zr::bench
