/*
 * Checks how the text that comes back from the unit is split into a completion flag, a status code
 * and a value, and how status codes turn into Russian messages. A table of raw buffers feeds one
 * parameterized body, which calls ParseReply on each. Two plain tests then cover the wire encoding
 * and the wording chosen by code and direction. They share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "device/console.h"

namespace zr {
namespace {

// When complete is false, code and value are not compared; those rows hold 0 and "" merely to fill
// the fields.
struct ReplyCase {
  const char* label;
  std::string buffer;
  bool complete;
  int code;
  std::string value;
};

class ParseReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ParseReplyTest, StatusBeforeTheFirstPrompt) {
  const ReplyCase& c = GetParam();
  const Reply reply = ParseReply(c.buffer);
  EXPECT_EQ(reply.complete, c.complete);
  if (c.complete) {
    EXPECT_EQ(reply.code, c.code);
    EXPECT_EQ(reply.value, c.value);
  }
}

// The last status word before the first prompt decides: "OK 1 ERR 13\r\n#" gives code 13 and
// leaves "OK 1" as the value.
const ReplyCase kReplies[] = {
    {"value_ok", "12 34 OK #", true, 0, "12 34"},
    {"err_number", "ERR 2 #", true, 2, ""},
    {"ok_after_prompt", "12 # OK", false, 0, ""},
    {"no_prompt", "12 34 OK", false, 0, ""},
    {"crlf_around", "\r\n'\xCC\xE5\xED\xFE' 5\r\nOK\r\n#", true, 0, "'Меню' 5"},
    {"last_status_wins", "OK 1 ERR 13\r\n#", true, 13, "OK 1"},
    {"err_without_number", "ERR x #", false, 0, ""},
    {"prompt_only", "#", false, 0, ""},
    {"second_prompt_ignored", "ERR 3 # OK #", true, 3, ""},
    // Quoted text may hold "#" and the status words; they are the value's.
    {"hash_in_text", "'BOOK#1' 0 OK #", true, 0, "'BOOK#1' 0"},
    {"status_words_in_text", "'ERR 3#' 'OK#' OK\r\n#", true, 0, "'ERR 3#' 'OK#'"},
    {"text_not_closed_yet", "'a#b OK #", false, 0, ""},
    {"error_after_text", "'OK' ERR 3 #", true, 3, "'OK'"},
};

// GoogleTest wants each label unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, ParseReplyTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ParseReply, WireTextIsWindows1251) {
  // Four bytes on the wire become eight in the value, since each Cyrillic letter takes two in
  // UTF-8.
  const Reply reply = ParseReply("'\xCC\xE5\xED\xFE' OK#");
  ASSERT_TRUE(reply.complete);
  EXPECT_EQ(reply.value, "'Меню'");
}

TEST(ErrorMessages, ByNumberAndDirection) {
  EXPECT_EQ(ErrorMessage(1, Direction::Read), "Тайм-аут при чтении");
  EXPECT_EQ(ErrorMessage(1, Direction::Write), "Тайм-аут при записи");
  EXPECT_EQ(ErrorMessage(3, Direction::Write), "Неверное значение поля");
  EXPECT_EQ(ErrorMessage(16, Direction::Read), "Файл не найден");
  EXPECT_EQ(ErrorMessage(42, Direction::Read), "Неизвестная ошибка устройства (код 42)");
  EXPECT_EQ(ErrorMessage(104, Direction::Write), "Файл не удалось преобразовать в формат устройства (нужен WAV PCM)");
  EXPECT_EQ(ErrorMessage(100, Direction::Read), "Нет ответа от устройства");
  EXPECT_EQ(ErrorMessage(17, Direction::Read), "Передача прервана пользователем");
  // Every code the program itself can produce has words, never a bare number.
  for (int code : {1, 2, 3, 11, 12, 13, 14, 15, 16, 17, 100, 101, 102, 103, 104, 105, 106}) {
    // An unknown code's text contains its number, as 42 does above, so finding the digits means
    // that a message is absent.
    for (Direction direction : {Direction::Read, Direction::Write}) {
      const std::string text = ErrorMessage(code, direction);
      EXPECT_EQ(text.find(std::to_string(code)), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace zr
