// Short constructors for the schema tables.
#pragma once

#include <memory>
#include <string>

#include "calendar_types.h"
#include "field_types.h"

namespace zr::schema {

// A digit string; `groups` lists the admitted entry groups as digits, e.g. "012", whose
// argument ranges come from `type`.
inline std::unique_ptr<ZR_TYPE> Code(const std::string& defaultText, int minLen, int maxLen,
                                     std::string_view groups = "", const DeviceTypeInfo* type = nullptr) {
  auto has = [&](char g) { return groups.find(g) != std::string_view::npos; };
  return std::make_unique<ZR_CODE>(defaultText, minLen, maxLen, has('0'), has('1'), has('2'),
                                   has('3'), has('4'), type);
}

inline std::unique_ptr<ZR_TYPE> Int(int64_t minimum, int64_t maximum, int64_t defaultNumber) {
  return std::make_unique<ZR_INT>(minimum, maximum, defaultNumber);
}

inline std::unique_ptr<ZR_TYPE> Str(int maxLen, const std::string& defaultText = "") {
  return std::make_unique<ZR_STR>(maxLen, defaultText);
}

inline std::string N(int n) { return std::to_string(n); }

}  // namespace zr::schema
