// Finding a text in a base: labels, captions, keys, stored and shown values, any case.
#include <gtest/gtest.h>

#include "model/base.h"
#include "model/find.h"

namespace zr {
namespace {

std::vector<std::string> Where(ZR_BASE& base, const std::string& text) {
  std::vector<std::string> where;
  for (const Found& found : FindInBase(base, text)) {
    where.push_back(found.table->name + (found.field ? " " + found.field->key : std::string()));
  }
  return where;
}

TEST(FindTest, ListsEveryPlaceAValueOrWordIsUsed) {
  auto base = BuildBase("/tmp/find.zrc", DefaultDeviceType());
  ASSERT_TRUE(base->FindTable("MENU(3)")->FindField("ActionDTMF[1]")->SetValue("21201"));
  ASSERT_TRUE(base->FindTable("MAILBOX(2)")->FindField("OwnerNum")->SetValue("201"));
  ASSERT_TRUE(base->FindTable("EXTTABLE")->FindField("ExtTable[5]")->SetValue("201"));
  ASSERT_TRUE(base->FindTable("MENU(9)")->FindField("Desc")->SetValue("Склад"));
  // In tree order; "сообщение 201" is a label.
  EXPECT_EQ(Where(*base, "201"), (std::vector<std::string>{"EXTTABLE ExtTable[5]", "MsgTable(201)", "MENU(3) ActionDTMF[1]",
                                                           "MAILBOX(2)", "MAILBOX(2) OwnerNum"}));
  // Any case, Cyrillic too; labels with a description match as well.
  EXPECT_EQ(Where(*base, "СКЛАД"), (std::vector<std::string>{"MENU(9)", "MENU(9) Desc"}));
  EXPECT_EQ(Where(*base, "ownernum").size(), 50u);  // a key, in every mailbox
  EXPECT_TRUE(Where(*base, "").empty());
  EXPECT_EQ(FindInBase(*base, "0", 7).size(), 7u);
}

}  // namespace
}  // namespace zr
