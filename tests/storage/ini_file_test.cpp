/*
 * Checks IniFile as text in and text out: a literal is parsed, then looked up or edited, and the
 * result is compared by value or as the exact serialized bytes. Names match without regard to
 * case, while order, comments and unknown lines stay as they were. No test touches the disk.
 */
#include <gtest/gtest.h>

#include "storage/ini_file.h"

namespace zr {
namespace {

TEST(IniFile, FindsWithoutRegardToCaseAndKeepsOrder) {
  IniFile ini;
  ini.Parse("[Menu(1)]\r\nDesc='a=b'\r\nМеню=x\r\n[Other]\r\nK=1\r\n");
  EXPECT_EQ(ini.Read("MENU(1)", "desc"), "'a=b'");
  EXPECT_EQ(ini.Read("menu(1)", "МЕНЮ"), "x");
  EXPECT_EQ(ini.Read("Other", "k"), "1");
  EXPECT_FALSE(ini.Read("Other", "missing").has_value());
  EXPECT_FALSE(ini.Read("Nope", "K").has_value());
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Menu(1)", "Other"}));
}

// Spaces around a value are kept, and an empty value differs from a missing key, which gives
// nullopt.
TEST(IniFile, ValueIsTheTextAfterTheFirstEquals) {
  IniFile ini;
  ini.Parse("[S]\nA=1=2\nB=\nC= spaced \n");
  EXPECT_EQ(ini.Read("S", "A"), "1=2");
  EXPECT_EQ(ini.Read("S", "B"), "");
  EXPECT_EQ(ini.Read("S", "C"), " spaced ");
}

TEST(IniFile, ReadsLfAndWritesCrlf) {
  IniFile ini;
  ini.Parse("[S]\nA=1\n");
  EXPECT_EQ(ini.Serialize(), "[S]\r\nA=1\r\n");
}

TEST(IniFile, WritesReplaceInPlaceAndAppendNewOnes) {
  IniFile ini;
  ini.Parse("; a comment\r\n[Keep]\r\nodd line\r\nX=1\r\n[S]\r\nA=1\r\nB=2\r\n");
  // The name is matched by folding, but the line keeps the spelling it had: B, not b.
  ini.Write("s", "b", "3");
  ini.Write("S", "C", "4");
  ini.Write("New", "K", "v");
  ini.WriteBool("New", "isVisible", true);
  EXPECT_EQ(ini.Serialize(),
            "; a comment\r\n[Keep]\r\nodd line\r\nX=1\r\n[S]\r\nA=1\r\nB=3\r\nC=4\r\n[New]\r\nK=v\r\n"
            "isVisible=1\r\n");
}

TEST(IniFile, FirstOfDuplicateKeysWins) {
  IniFile ini;
  ini.Parse("[S]\r\nA=1\r\nB=2\r\na=3\r\n");
  EXPECT_EQ(ini.Read("S", "B"), "2");
  EXPECT_EQ(ini.Read("S", "A"), "1");  // after B the hint points past A
  // The write goes to the same line that Read finds; the later duplicate stays as it is.
  ini.Write("S", "A", "9");
  EXPECT_EQ(ini.Serialize(), "[S]\r\nA=9\r\nB=2\r\na=3\r\n");
}

// Lines point into one store of text that rewrites grow and that is made anew once
// mostly written over; copies taken on the way keep what they had.
TEST(IniFile, ValuesWrittenOverAndOverAndCopiesStayRight) {
  IniFile ini;
  ini.Parse("; top\r\n[A]\r\nx=first\r\n[B]\r\ny=1\r\n");
  IniFile early;
  for (int i = 0; i < 5000; ++i) {
    ini.Write("A", "x", std::string(100, static_cast<char>('a' + i % 26)));
    ini.Write("B", "n" + std::to_string(i % 3), std::to_string(i));
    // At i = 10 the copy holds 'a' + 10 = 'k' in x and, as 10 % 3 = 1, "10" in n1.
    if (i == 10) early = ini;
  }
  ini.Write("B", "y", "1");  // the value it has: nothing to store
  // The last i is 4999: 4999 % 26 = 7 gives 'h', and n0, n1, n2 end at 4998, 4999, 4997.
  EXPECT_EQ(ini.Serialize(), "; top\r\n[A]\r\nx=" + std::string(100, static_cast<char>('a' + 4999 % 26)) +
                                 "\r\n[B]\r\ny=1\r\nn0=4998\r\nn1=4999\r\nn2=4997\r\n");
  EXPECT_EQ(early.Read("A", "x"), std::string(100, 'k'));
  EXPECT_EQ(early.Read("b", "N1"), "10");
  EXPECT_EQ(early.Entries("B").size(), 4u);
}

TEST(IniFile, Booleans) {
  IniFile ini;
  ini.Parse("[S]\r\nOn=1\r\nOff=0\r\nBad=yes\r\n");
  EXPECT_TRUE(ini.ReadBool("S", "On", false));
  EXPECT_FALSE(ini.ReadBool("S", "Off", true));
  // A value that is neither 1 nor 0 gives the caller's default.
  EXPECT_TRUE(ini.ReadBool("S", "Bad", true));
  EXPECT_FALSE(ini.ReadBool("S", "Absent", false));
}

TEST(IniFile, FoldNameKeepsAlphabetsApart) {
  EXPECT_EQ(FoldName("MsgTable(1)"), "msgtable(1)");
  // The first letter is Cyrillic and the rest Latin; each is lowered within its own alphabet.
  EXPECT_EQ(FoldName("СodeXfer"), "сodexfer");
  EXPECT_NE(FoldName("Codexfer"), FoldName("Сodexfer"));
}

}  // namespace
}  // namespace zr
