// What zrtool prints for other programs as JSON: made by the JSON library, so that numbers
// and texts read the same in every locale (a decimal comma never reaches it).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zr::cli {

// Keys stay in the order they are set, as a person reading the output expects.
using Json = nlohmann::ordered_json;

// null for nothing, else the value.
template <typename T>
Json OrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The document on standard output, indented, with a line end. A text that is not UTF-8
// (never ours; a peer's at worst) is printed with its broken bytes replaced.
inline void PrintJson(const Json& document) {
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
}

}  // namespace zr::cli
