// Time of day and dates. Unlike the other types these report a refused value
// themselves (the text, " - " and their message) and answer false.
#pragma once

#include "zr_type.h"

namespace zr {

// hhmm stored, hh:mm shown.
class ZR_TIME : public ZR_TYPE {
 public:
  explicit ZR_TIME(const std::string& defaultText = "0000");

  TypeKind Kind() const override { return TypeKind::Time; }
  bool IsValid(const std::string& text) override;
  bool SetValue(const std::string& text) override;
  std::string GetDisplayText() const override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string rangeMessage() const override;
  std::string_view allowedChars() const override;
};

// ddmm stored, dd.mm shown; checked against the leap year 2000.
class ZR_DATE_NOYEAR : public ZR_TYPE {
 public:
  ZR_DATE_NOYEAR();

  TypeKind Kind() const override { return TypeKind::DateNoYear; }
  bool IsValid(const std::string& text) override;
  bool SetValue(const std::string& text) override;
  std::string GetDisplayText() const override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string rangeMessage() const override;
  std::string_view allowedChars() const override;
};

// ddmmyy stored, dd.mm.20yy shown.
class ZR_DATE : public ZR_TYPE {
 public:
  ZR_DATE();

  TypeKind Kind() const override { return TypeKind::Date; }
  bool IsValid(const std::string& text) override;
  bool SetValue(const std::string& text) override;
  std::string GetDisplayText() const override;
  std::string rangeMessage() const override;
  std::string_view allowedChars() const override;
};

// Calendar check used by the date types and the device clock.
bool IsValidDate(int day, int month, int year);

}  // namespace zr
