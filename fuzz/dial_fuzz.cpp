// Arbitrary dial strings, for every set of special entries a field may admit: the split
// keeps the string's order and characters, a go-to-menu argument decodes or is refused,
// and a value a field takes reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/action.h"
#include "model/dial_entries.h"
#include "model/field_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t groups = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const zr::ZR_SPEC spec(groups & 1, groups & 2, groups & 4, groups & 8, groups & 16);
  // Every token is the next piece of the string (skipped characters aside).
  size_t at = 0;
  for (const zr::DialToken& token : zr::SplitDialString(spec, text)) {
    const size_t found = text.find(token.text, at);
    if (token.text.empty() || found == std::string_view::npos) __builtin_trap();
    at = found + token.text.size();
  }
  if (const auto goTo = zr::DecodeGoToMenu(text)) {
    if (goTo->menu < 0) __builtin_trap();
  }
  zr::ZR_CODE code("-", 0, 30, groups & 1, groups & 2, groups & 4, groups & 8, groups & 16);
  try {
    if (!code.SetValue(std::string(text))) return 0;
  } catch (const std::exception&) {
    return 0;  // refused with the field's message
  }
  const std::string stored = code.GetValue();
  zr::ZR_CODE again("-", 0, 30, groups & 1, groups & 2, groups & 4, groups & 8, groups & 16);
  if (!again.SetValue(stored) || again.GetValue() != stored) __builtin_trap();
  return 0;
}
