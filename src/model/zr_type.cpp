/*
 * Gives value holders their default behaviour: text is checked by IsValid, then stored, and the
 * integer and text setters go through the same virtual SetValue, so a derived check covers them
 * too.
 */
#include "zr_type.h"

#include <charconv>

namespace zr {

bool ZR_TYPE::IsValid(const std::string&) { return true; }

bool ZR_TYPE::IsCharAllowed(char32_t ch) const {
  // The range test must precede the narrowing cast: U+0431 would otherwise shrink to 0x31 and pass
  // as the digit 1.
  return ch < 0x80 && allowedChars().find(static_cast<char>(ch)) != std::string_view::npos;
}

bool ZR_TYPE::SetValue(const std::string& text) {
  const std::string& candidate = text.empty() ? defaultValue : text;
  // The default is checked like other text. If the check fails or throws, the old value stays.
  if (!IsValid(candidate)) return false;
  value = candidate;
  return true;
}

bool ZR_TYPE::SetName(const std::string& newName) {
  name = newName;
  return true;
}

void ZR_TYPE::SetDescription(const std::string& text) { description = text; }

bool ZR_TYPE::SetValueInt(int number) { return SetValue(std::to_string(number)); }

bool ZR_TYPE::SetValueText(const std::string& text) { return SetValue(text); }

int ZR_TYPE::GetValueInt() const {
  const std::string text = GetValue();
  int result = 0;
  // Reads leading digits and ignores the rest: "12ab" gives 12. Empty, non-numeric or overflowing
  // text leaves 0.
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

std::string ZR_TYPE::GetDisplayText() const { return GetValue(); }

bool ZR_TYPE::AcceptKey(char32_t, const std::string&) const { return true; }

std::string ZR_TYPE::GetName() const { return name; }

std::string ZR_TYPE::GetValue() const { return value; }

std::string ZR_TYPE::GetDescription() const { return description; }

std::string ZR_TYPE::rangeMessage() const { return Tr(std::string(kRangeMessage)); }

std::string ZR_TYPE::lengthMessage() const { return Tr(std::string(kLengthMessage)); }

std::string ZR_TYPE::charMessage() const { return Tr(std::string(kCharMessage)); }

std::string_view ZR_TYPE::allowedChars() const { return "\b"; }

}  // namespace zr
