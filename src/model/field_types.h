// Digit strings, ranges, free text, integers and message-file names.
#pragma once

#include <cstdint>

#include "dial_entries.h"
#include "zr_type.h"

namespace zr {

// "'TEXT' не является целым числом": the message for a text that should be a number.
std::string NotAnIntegerMessage(const std::string& text);

// Digits, optionally with "*" special entries (dial strings); "-" is "not set".
class ZR_CODE : public ZR_TYPE {
 public:
  ZR_CODE();  // no entries, no default; an action argument before Assign
  // `type` is the base's device type, which a dial string's argument ranges come from;
  // needed when any entry group is admitted.
  ZR_CODE(const std::string& defaultText, int minLen, int maxLen, bool g0, bool g1, bool g2,
          bool g3, bool g4, const DeviceTypeInfo* type = nullptr);

  TypeKind Kind() const override { return TypeKind::Code; }
  bool IsValid(const std::string& text) override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string GetDescription() const override;
  std::string_view allowedChars() const override;

  // Takes over another code's entries, lengths, hint, default and editor, then its
  // default becomes the value.
  void Assign(const ZR_CODE& other);

  ZR_SPEC entries;
  const DeviceTypeInfo* deviceType = nullptr;
};

// A digit string or a range AA..A-BB..B of two digit strings of one length.
class ZR_CODE_RANGE : public ZR_TYPE {
 public:
  ZR_CODE_RANGE();

  TypeKind Kind() const override { return TypeKind::CodeRange; }
  bool IsValid(const std::string& text) override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string GetDescription() const override;
  std::string rangeMessage() const override;
  std::string_view allowedChars() const override;
};

// Free text, stored between apostrophes.
class ZR_STR : public ZR_TYPE {
 public:
  ZR_STR(int maxLen, const std::string& defaultText);

  TypeKind Kind() const override { return TypeKind::Str; }
  bool IsValid(const std::string& text) override;
  bool SetValue(const std::string& text) override;
  std::string GetDisplayText() const override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string GetDescription() const override;
};

// A 64-bit integer within limits.
class ZR_INT : public ZR_TYPE {
 public:
  ZR_INT(int64_t minimum, int64_t maximum, int64_t defaultNumber);

  TypeKind Kind() const override { return TypeKind::Int; }
  bool IsValid(const std::string& text) override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string GetDescription() const override;
  std::string rangeMessage() const override;
  std::string_view allowedChars() const override;

  int64_t minimum;
  int64_t maximum;
};

// The name of a message sound file in the base's message folder, or "-". Only a plain
// file name is a value: it never names a folder, so no file outside the folder can be
// reached through it.
class ZR_FILE : public ZR_TYPE {
 public:
  ZR_FILE();

  TypeKind Kind() const override { return TypeKind::File; }
  bool IsValid(const std::string& text) override;
};

// True for a plain file name: no folder part or drive, not "." or "..", no control
// characters, every character with a Windows-1251 form.
bool IsPlainFileName(std::string_view name);

}  // namespace zr
