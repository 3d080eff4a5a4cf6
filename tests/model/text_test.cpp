/*
 * Checks the conversion between Windows-1251 and UTF-8, counting by characters, and the comparison
 * of keys. Conversion to Windows-1251 yields an empty optional for malformed UTF-8 or characters
 * outside the code page.
 */
#include <gtest/gtest.h>

#include "model/text.h"

namespace zr {
namespace {

// Covers the byte Windows-1251 leaves unassigned too, so reading and writing back loses nothing.
TEST(Text, Cp1251RoundTripOfEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1251ToUtf8(all);
  auto back = Utf8ToCp1251(utf8);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Text, KnownLetters) {
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xFF\xA8\xB8\xB9"), "АяЁё№");
  EXPECT_EQ(Utf8ToCp1251("Пароль"), std::string("\xCF\xE0\xF0\xEE\xEB\xFC"));
  EXPECT_FALSE(Utf8ToCp1251("\u4e2d").has_value());
  EXPECT_FALSE(Utf8ToCp1251("a\xC3").has_value());  // cut sequence
  EXPECT_FALSE(Utf8ToCp1251("\xC0\x80").has_value());  // overlong
}

TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(CharCount("абв"), 3u);
  // The euro sign takes three bytes in UTF-8 but counts as one character.
  EXPECT_EQ(CharCount("a€b"), 3u);
  EXPECT_EQ(FirstChars("абвгд", 2), "аб");
  EXPECT_TRUE(FitsCp1251("Привет, world №1"));
  EXPECT_FALSE(FitsCp1251("\u00e9"));
}

TEST(Text, KeysFoldWithinTheirAlphabet) {
  EXPECT_TRUE(SameKey("NringsToPickup", "NRingsToPickup"));
  EXPECT_TRUE(SameKey("сodexferlocal", "СodeXferLocal"));
  EXPECT_TRUE(SameKey("ёж", "ЁЖ"));
  EXPECT_FALSE(SameKey("CodeXferLocal", "СodeXferLocal"));  // Latin C vs Cyrillic Es
  EXPECT_FALSE(SameKey("abc", "abcd"));
  // Malformed UTF-8 does not match even itself, so identical bytes are not enough for equality.
  EXPECT_FALSE(SameKey("a\xff", "a\xff"));
}

}  // namespace
}  // namespace zr
