/*
 * Typed reads and writes built on the virtual Read and Write, so that a storage class has to
 * implement just those two.
 */
#include "ini_access.h"

#include <charconv>
#include <utility>

namespace zr {

std::string IniAccess::ReadString(const std::string& section, const std::string& key,
                                  const std::string& fallback) const {
  auto found = Read(section, key);
  return found ? std::move(*found) : fallback;
}

bool IniAccess::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
  auto found = Read(section, key);
  if (!found) return fallback;
  long long number = 0;
  const char* end = found->data() + found->size();
  auto [ptr, ec] = std::from_chars(found->data(), end, number);
  // The whole text must be one number within long long: "2" and "-1" give true, while "1 " and
  // "+1" give the fallback.
  if (ec != std::errc() || ptr != end) return fallback;
  return number != 0;
}

void IniAccess::WriteBool(const std::string& section, const std::string& key, bool value) {
  Write(section, key, value ? "1" : "0");
}

}  // namespace zr
