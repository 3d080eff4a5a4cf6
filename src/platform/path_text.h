// File names are UTF-8 inside the program. A path made from a plain string takes the
// system's narrow code page on Windows (not UTF-8: a Cyrillic name is garbled), so paths
// cross between the two through these, the same on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zr {

inline std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace zr
