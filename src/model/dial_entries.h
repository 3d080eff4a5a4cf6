// Special entries of dial strings ("*6" flash, "*90XX" pause, ...) and the splitting of a
// dial string into digit runs and entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

struct ZR_RECORD_SPEC {
  std::string_view key;
  std::string_view code;  // the pattern; each "X" is one digit of the argument
  std::string_view group;
  std::string_view caption;
  std::string_view explanation;  // what the entry makes the unit do, in words
};

// Every entry, in the order in which lists are built.
const std::vector<ZR_RECORD_SPEC>& AllSpecEntries();

// The entries one digit-string field admits, chosen by entry groups 0..4.
class ZR_SPEC {
 public:
  ZR_SPEC() = default;
  ZR_SPEC(bool g0, bool g1, bool g2, bool g3, bool g4);

  bool admitsAny() const { return groups_ != 0; }
  bool Admits(int group) const { return (groups_ >> group) & 1; }
  std::vector<const ZR_RECORD_SPEC*> Entries() const;

 private:
  uint8_t groups_ = 0;
};

struct DialToken {
  std::string text;       // the characters of the token in the dial string
  std::string_view pattern;  // empty for a digit run
  std::string caption;    // caption with the argument put in; the digits of a run
  std::string argument;   // the X digits; the digits of a run
  const ZR_RECORD_SPEC* entry = nullptr;  // none for a digit run
  std::string explanation;  // what the entry does, the argument put in; none for a run
};

struct DeviceTypeInfo;

// The arguments an entry takes on a unit of `type`: a menu or a message the type has,
// otherwise 1 up to the largest number its X digits hold.
struct ArgumentRange {
  int minimum = 0;
  int maximum = 0;
};
ArgumentRange EntryArgumentRange(const ZR_RECORD_SPEC& entry, const DeviceTypeInfo& type);
// The first entry of `text` whose argument lies outside its range, as "*95999 (0..499)";
// empty when there is none.
std::string ArgumentOutOfRange(const ZR_SPEC& spec, std::string_view text, const DeviceTypeInfo& type);

// Splits a dial string with the entries of `spec`; a "*" that starts no admitted entry
// and any other character are skipped.
std::vector<DialToken> SplitDialString(const ZR_SPEC& spec, std::string_view text);

}  // namespace zr
