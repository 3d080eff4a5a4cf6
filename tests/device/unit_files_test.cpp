// The unit's file item in a value list or a " getp " answer.
#include <gtest/gtest.h>

#include "device/unit_files.h"

namespace zr {
namespace {

TEST(UnitFileItem, ReadsTheNameAndSizeOfTheFirstItem) {
  struct Case {
    const char* values;
    bool present;
    const char* name;
    uint64_t size;
  };
  const Case cases[] = {
      {"{2005:hello.zrm:3998} ", true, "hello.zrm", 3998},
      {"'Иванов' 215 {60210:greet.zrm:12} 0 ", true, "greet.zrm", 12},  // a mailbox's list
      {"{2005:noise.zrm}", true, "noise.zrm", 0},                      // no size given
      {"{} ", false, "", 0},
      {"", false, "", 0},
      {"{2005:cut", false, "", 0},  // the line lost the closing brace
  };
  for (const Case& c : cases) {
    const std::optional<UnitFile> file = UnitFileItem(c.values);
    ASSERT_EQ(file.has_value(), c.present) << c.values;
    if (!file) continue;
    EXPECT_EQ(file->name, c.name) << c.values;
    EXPECT_EQ(file->size, c.size) << c.values;
  }
  EXPECT_EQ(UnitFileText(UnitFile{"a.zrm", 10}), "a.zrm, 10 байт");
  EXPECT_EQ(UnitFileText(std::nullopt), "нет файла");
}

}  // namespace
}  // namespace zr
