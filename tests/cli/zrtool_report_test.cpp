// zrtool report: a site's base as a PDF a customer reads, and as HTML kept as a file.
#include <gtest/gtest.h>

#include <regex>

#include "run_tool.h"
#include "temp_dir.h"
#include "wav_bytes.h"

namespace zr {
namespace {

// Runs the built zrtool as a separate process and checks the reports it writes about a small site.
// SetUp makes that site afresh for each test with the tool's own new and set commands, so the
// tests lean on those two working. Run starts the tool in a chosen language, Russian unless told
// otherwise. A PDF is read back through pdftotext and pdfinfo, an HTML report straight from its
// file.
class ZrtoolReportTest : public ::testing::Test {
 protected:
  // A small site: a named main menu that sends 1 to menu 5, a holiday, a mailbox in use
  // with a password, and one message of two seconds.
  void SetUp() override {
    base = (dir / "office.zrc").string();
    ASSERT_EQ(Run({ZRTOOL_PATH, "new", base}).exit, 0);
    std::filesystem::create_directories(dir / "office.messages" / "2003");
    // 16000 samples at 8000 a second make two seconds, the length the reports must show as 2.0.
    test::WriteBytes(dir / "office.messages" / "2003" / "hello.wav",
                     test::Wav16(8000, 1, std::vector<int16_t>(16000, 1000)));
    // One command carries the changes as triples of object, field and value, so a single exit code
    // answers for the whole list.
    const test::ToolResult set = Run({ZRTOOL_PATH, "set", base, "MENU(0)", "Desc", "Главное",
                                      "MENU(0)", "ActionDTMF[1]", "100500000",
                                      "MENU(0)", "MsgLng1", "3",
                                      "MSGTABLE(3)", "Desc", "hello.wav",
                                      "TIMETABLE(0)", "UseHoliday[2]", "1",
                                      "TIMETABLE(0)", "HolidayStart[2]", "0101",
                                      "TIMETABLE(0)", "HolidayEnd[2]", "0301",
                                      "MAILBOX(4)", "OwnerNum", "215",
                                      "MAILBOX(4)", "Pwd", "97531"});
    // A fatal failure in SetUp keeps the test's body from running, so no test goes on with a
    // half-made site.
    ASSERT_EQ(set.exit, 0) << set.err;
  }
  // Goes through env, which sets LC_MESSAGES for the tool alone and leaves the test process's own
  // environment as it was. The arguments are taken by value because the setting is put in front of
  // them.
  static test::ToolResult Run(std::vector<std::string> args, const char* language = "ru_RU.UTF-8") {
    args.insert(args.begin(), std::string("LC_MESSAGES=") + language);
    return test::RunTool("env", args);
  }
  // Uses EXPECT, not ASSERT: a fatal assertion needs a function that returns nothing, and this one
  // returns the text.
  std::string PdfText(const std::string& pdf) {
    const test::ToolResult text = test::RunTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.exit, 0) << text.err;
    // The PDF keeps the font's ligatures; the reader reads letters.
    std::string letters = text.out;
    // The loop over one ligature ends because its plain letters never contain the ligature again.
    // The length is taken from the string, as a ligature is several bytes in UTF-8.
    for (const auto& [ligature, plain] : {std::pair{"\uFB01", "fi"}, {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB00", "ff"}}) {
      for (size_t at; (at = letters.find(ligature)) != std::string::npos;) letters.replace(at, std::string(ligature).size(), plain);
    }
    return letters;
  }

  test::TempDir dir;
  std::string base;
};

TEST_F(ZrtoolReportTest, APdfOfA4PagesHoldsEverySectionInTheInterfaceLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> expected;
  };
  // The menu's name stays «Главное» in the English case too: it is the site's data, not a word of
  // the interface.
  const Case cases[] = {
      {"ru_RU.UTF-8",
       {"Конфигурация автосекретаря", "office.zrc", "системные параметры", "Доступ", "Сквозной режим",
        "расписание 0", "Понедельник", "Праздник[2]", "профиль 0", "меню 0 : Главное",
        "Перейти к другому меню", "меню 5", "почтовые ящики", "ящик 4: 215", "hello.wav", "2.0",
        "Проверка базы", "Схема вызовов", "тональный", "из профиля"}},
      {"en_US.UTF-8",
       {"Auto-attendant configuration", "office.zrc", "system parameters", "Access", "Pass-through mode",
        "timetable 0", "Monday", "Holiday[2]", "profile 0", "menu 0 : Главное", "Go to another menu", "menu 5",
        "mailboxes", "mailbox 4: 215", "hello.wav", "2.0", "Base check", "Call flow", "tone"}},
  };
  for (const Case& c : cases) {
    const std::string pdf = (dir / (std::string(c.language) + ".pdf")).string();
    const test::ToolResult report = Run({ZRTOOL_PATH, "report", base, "--pdf", pdf}, c.language);
    ASSERT_EQ(report.exit, 0) << report.err;
    const std::string text = PdfText(pdf);
    for (const std::string& part : c.expected) EXPECT_NE(text.find(part), std::string::npos) << c.language << ": " << part;
    // Passwords are the site's secrets, not the customer's reading.
    EXPECT_EQ(text.find("97531"), std::string::npos);
    // SetUp writes 97531 itself but not this one; 8051 is the password the console tests log in
    // with.
    EXPECT_EQ(text.find("8051"), std::string::npos);
    const test::ToolResult info = test::RunTool("pdfinfo", {pdf});
    // A4 is 210 x 297 mm, which at 72 points to the inch rounds to 595 x 842.
    EXPECT_NE(info.out.find("595 x 842 pts (A4)"), std::string::npos) << info.out;
    std::smatch pages;
    // The match points into info.out, so that string has to outlive the use of pages[1].
    ASSERT_TRUE(std::regex_search(info.out, pages, std::regex("Pages: +([0-9]+)")));
    const int count = std::stoi(pages[1]);
    EXPECT_GE(count, 3);
    // Each page carries its number at the foot.
    const test::ToolResult last = test::RunTool(
        "pdftotext", {"-f", std::to_string(count), "-l", std::to_string(count), "-layout", pdf, "-"});
    EXPECT_NE(last.out.find(std::to_string(count)), std::string::npos);
  }
}

TEST_F(ZrtoolReportTest, TheHtmlReportIsTheKeptOneWithTheCallFlowInside) {
  const std::string html = (dir / "office.html").string();
  const test::ToolResult report = Run({ZRTOOL_PATH, "report", base, "--html", html});
  ASSERT_EQ(report.exit, 0) << report.err;
  std::string text = test::ReadWhole(html);
  // The picture is the call flow's PNG inside the page; the rest is ours, byte for byte.
  const std::string prefix = "data:image/png;base64,";
  const size_t start = text.find(prefix + "iVBORw0KGgo");  // the PNG signature
  ASSERT_NE(start, std::string::npos);
  // The data runs up to the quote that closes the attribute. The check below that the first
  // character outside the base64 alphabet is this very quote shows that nothing else stands in
  // between.
  const size_t end = text.find('"', start);
  ASSERT_GT(end - start, 1000u);
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=", start + prefix.size()), end);
  // With the picture swapped for a fixed word, the comparison does not depend on the PNG's bytes.
  text.replace(start, end - start, prefix + "PICTURE");
  // An exact comparison: whatever changes from run to run, such as the temporary folder's path,
  // would break it if it stood in the report. A wanted change of wording or layout has to be made
  // in report.html as well.
  EXPECT_EQ(text, test::ReadWhole(std::filesystem::path(TEST_DATA) / "report.html"));
}

// The test calls kept with the base: each with its result now, and what none reaches.
TEST_F(ZrtoolReportTest, TheKeptTestCallsAreListedWithTheirResults) {
  // Saving has to succeed even though the expectation does not hold: the report below lists this
  // same call as НЕВЕРНО.
  ASSERT_EQ(Run({ZRTOOL_PATH, "call", base, "--port", "1", "--at", "2026-12-16 10:00", "--save", "Тишина",
                 "--expect", "разъединение"})
                .exit,
            0);
  const std::string html = (dir / "calls.html").string();
  const test::ToolResult report = Run({ZRTOOL_PATH, "report", base, "--html", html});
  ASSERT_EQ(report.exit, 0) << report.err;
  const std::string text = test::ReadWhole(html);
  // The searches below start from this heading, so a match earlier in the page does not count.
  const size_t section = text.find("<h2>Пробные звонки</h2>");
  ASSERT_NE(section, std::string::npos);
  EXPECT_NE(text.find("<td>Тишина</td><td>1</td><td>2026-12-16 10:00</td><td></td><td>разъединение</td><td>НЕВЕРНО: в меню ",
                      section),
            std::string::npos)
      << text.substr(section, 600);
  EXPECT_NE(text.find("Ни одна проверка не доходит до:", section), std::string::npos);
}

TEST_F(ZrtoolReportTest, RefusalsLeaveNoFile) {
  const std::string pdf = (dir / "out.pdf").string();
  EXPECT_EQ(Run({ZRTOOL_PATH, "report", base}).exit, 2);
  // Asking for both forms at once is refused like asking for none, with exit code 2.
  EXPECT_EQ(Run({ZRTOOL_PATH, "report", base, "--pdf", pdf, "--html", pdf}).exit, 2);
  EXPECT_NE(Run({ZRTOOL_PATH, "report", (dir / "missing.zrc").string(), "--pdf", pdf}).exit, 0);
  // The folder "no" does not exist, and the tool must report that instead of making it.
  const test::ToolResult nowhere = Run({ZRTOOL_PATH, "report", base, "--pdf", (dir / "no" / "out.pdf").string()});
  EXPECT_NE(nowhere.exit, 0);
  EXPECT_NE(nowhere.err.find("Не удалось записать файл"), std::string::npos) << nowhere.err;
  // The two refused runs above that were given this path are both covered by this one check.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace zr
