// What a program printed as JSON, parsed (a test fails on anything a JSON reader refuses)
// and written back on one line, with ", " and ": " between items, so that a test can look
// for the items it expects whatever the indentation.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace zr::test {

using Json = nlohmann::ordered_json;

inline std::string OneLine(const Json& value) {
  std::string text;
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) text += (text.empty() ? "" : ", ") + Json(key).dump() + ": " + OneLine(item);
    return "{" + text + "}";
  }
  if (value.is_array()) {
    for (const Json& item : value) text += (text.empty() ? "" : ", ") + OneLine(item);
    return "[" + text + "]";
  }
  return value.dump();
}

// The JSON document that starts at the first line opening with "{" or "[" (lines before it
// are another command's), on one line; the raw text, and a failure, if it does not parse.
inline std::string JsonOneLine(const std::string& printed) {
  size_t start = 0;
  while (start < printed.size() && printed[start] != '{' && printed[start] != '[') {
    const size_t next = printed.find('\n', start);
    start = next == std::string::npos ? printed.size() : next + 1;
  }
  try {
    return OneLine(Json::parse(printed.substr(start)));
  } catch (const Json::exception& error) {
    ADD_FAILURE() << "not JSON (" << error.what() << "):\n" << printed;
    return printed;
  }
}

}  // namespace zr::test
