// The root of every value holder of the configuration base. All values are text in a
// stored form that is also the file and wire form; each type checks and shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include "i18n/tr.h"

namespace zr {

class ZR_RECORD;

constexpr char32_t kBackspace = 8;

// What a type is, for the walks that treat kinds differently (value lists, files).
enum class TypeKind { Plain, Code, CodeRange, Str, Int, Time, DateNoYear, Date, File, Action, Table };

// The dialog that edits a type; the front end maps it to a window.
enum class EditorDialog { None, SpecialCombination, GoToMenu };

class ZR_TYPE {
 public:
  ZR_TYPE() = default;
  ZR_TYPE(const ZR_TYPE&) = delete;
  ZR_TYPE& operator=(const ZR_TYPE&) = delete;
  virtual ~ZR_TYPE() = default;

  virtual TypeKind Kind() const { return TypeKind::Plain; }

  // Checks a complete value; derived types throw ValueError with their message.
  virtual bool IsValid(const std::string& text);
  virtual bool IsCharAllowed(char32_t ch) const;
  // An empty text stands for the default; a valid text becomes the value.
  virtual bool SetValue(const std::string& text);
  virtual bool SetName(const std::string& newName);
  virtual void SetDescription(const std::string& text);
  virtual bool SetValueInt(int number);
  virtual bool SetValueText(const std::string& text);
  virtual int GetValueInt() const;
  virtual std::string GetDisplayText() const;
  // Key filter while the user types: `ch` would be added to `current`.
  virtual bool AcceptKey(char32_t ch, const std::string& current) const;
  virtual std::string GetName() const;
  virtual std::string GetValue() const;
  virtual std::string GetDescription() const;

  virtual std::string rangeMessage() const;
  std::string lengthMessage() const;
  std::string charMessage() const;
  // Characters IsCharAllowed accepts; backspace is always among them.
  virtual std::string_view allowedChars() const;

  std::string name = "name";
  std::string description = "description";
  std::string value;
  int8_t minLength = 0;
  int8_t maxLength = 32;
  EditorDialog editor = EditorDialog::None;
  ZR_RECORD* record = nullptr;
  std::string defaultValue;
};

// Message texts shared by the types.
inline constexpr std::string_view kRangeMessage = TrLater("Вне допустимого диапазона значений");
inline constexpr std::string_view kLengthMessage = TrLater("Недопустимая длина строки");
inline constexpr std::string_view kCharMessage = TrLater("Недопустимый символ");

}  // namespace zr
