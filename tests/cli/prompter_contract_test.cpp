// What the link relies on of a front end's answers where nobody sits at the unit: zrtool
// with each --on-error choice and no terminal, and a fleet's unit. An error asked again and
// again ends in a stop, a skip is never the answer where skipping is disabled, a file
// question nobody answered keeps the unit's file, and no password is guessed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "cli/terminal_prompter.h"
#include "fleet/fleet_prompter.h"

namespace zr {
namespace {

struct PrompterKind {
  const char* name;
  std::function<std::unique_ptr<Prompter>()> make;
};

void PrintTo(const PrompterKind& kind, std::ostream* out) { *out << kind.name; }

const PrompterKind kKinds[] = {
    {"zrtool_on_error_repeat", [] { return std::make_unique<cli::TerminalPrompter>(Choice::Repeat); }},
    {"zrtool_on_error_skip", [] { return std::make_unique<cli::TerminalPrompter>(Choice::Skip); }},
    {"zrtool_on_error_stop", [] { return std::make_unique<cli::TerminalPrompter>(Choice::Stop); }},
    {"fleet_unit", [] { return std::make_unique<FleetPrompter>(); }},
};

class PrompterContract : public ::testing::TestWithParam<PrompterKind> {
 protected:
  void SetUp() override {
    // Nobody at a terminal, whoever runs the tests.
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
    prompter = GetParam().make();
  }
  std::unique_ptr<Prompter> prompter;
};

TEST_P(PrompterContract, TheSameErrorAgainAndAgainEndsInAStop) {
  bool stopped = false;
  for (int asked = 0; asked < 5 && !stopped; ++asked) {
    stopped = prompter->ErrorBox("Ошибка 11 на объекте 502", true) == Choice::Stop;
  }
  EXPECT_TRUE(stopped);
}

TEST_P(PrompterContract, SkipIsNeverTheAnswerWhereItIsDisabled) {
  for (int asked = 0; asked < 5; ++asked) {
    EXPECT_NE(prompter->ErrorBox("Ошибка 13 при записи объекта 2005", false), Choice::Skip) << asked;
  }
}

TEST_P(PrompterContract, AFileQuestionNobodyAnsweredKeepsTheUnitsFile) {
  for (const char* question : {"сообщение 5: Файл уже существует. Заменить?", "сообщение 6: Файл уже существует. Удалить?"}) {
    const Answer answer = prompter->AskForMany(question);
    EXPECT_TRUE(answer == Answer::No || answer == Answer::NoToAll || answer == Answer::Cancel) << question;
  }
}

TEST_P(PrompterContract, NoPasswordIsGuessed) { EXPECT_EQ(prompter->AskPassword("8051"), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Every, PrompterContract, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<PrompterKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr
