// Commands that look into the model: schema, check, tokens.
#include <cstdio>

#include "cli.h"
#include "model/action.h"
#include "model/field_types.h"
#include "i18n/tr.h"

namespace zr::cli {
namespace {

// Answers questions about the model from a fresh base of the chosen device type, so no
// configuration file is opened or saved. The commands print the table tree or the fields of a
// table, try a value on a field, list actions, or split a dial string. A table or field that
// cannot be resolved ends in kUsage, while a value the field does not accept ends in kRefused.
void PrintTree(const ZR_TABLE& table, int level) {
  std::printf("%s%s\t%s\t%s\t%d\n", std::string(2 * level, ' ').c_str(), table.name.c_str(),
              table.value.c_str(), table.description.c_str(), table.FieldCount());
  for (const ZR_TABLE* child : table.TreeChildren()) PrintTree(*child, level + 1);
}

std::string Range(int64_t a, int64_t b) { return std::to_string(a) + "-" + std::to_string(b); }

// Kind() is what makes each static_cast valid: a type must report the kind of its own class, or
// the cast reads the wrong object. The base is needed only for actions, whose letter is looked up
// in its action sets.
std::string TypeText(const ZR_BASE& base, const ZR_TYPE& type) {
  switch (type.Kind()) {
    case TypeKind::Code: {
      const auto& code = static_cast<const ZR_CODE&>(type);
      std::string text = "CODE " + Range(code.minLength, code.maxLength);
      std::string groups;
      // Group numbers run from 0 to 4. A code of 1 to 8 characters that admits groups 0 and 2
      // reads "CODE 1-8 groups 0,2"; one that admits none stops after the length.
      for (int g = 0; g < 5; ++g) {
        if (code.entries.Admits(g)) groups += (groups.empty() ? "" : ",") + std::to_string(g);
      }
      return groups.empty() ? text : text + " groups " + groups;
    }
    case TypeKind::CodeRange: return "CODE_RANGE";
    case TypeKind::Str: return "STR " + std::to_string(type.maxLength);
    case TypeKind::Int: {
      const auto& number = static_cast<const ZR_INT&>(type);
      return "INT " + Range(number.minimum, number.maximum);
    }
    case TypeKind::Time: return "TIME";
    case TypeKind::DateNoYear: return "DATE_NOYEAR";
    case TypeKind::Date: return "DATE";
    case TypeKind::File: return "FILE";
    case TypeKind::Action:
      return std::string("ACTION ") + base.actions.LetterOf(static_cast<const ZR_ACTION&>(type).kinds);
    case TypeKind::Table: return "TABLE";
    case TypeKind::Plain: break;
  }
  return "PLAIN";
}

}  // namespace

int CmdSchema(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--type"}, {}, 0, 1);
  if (!args) return kUsage;
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  auto base = NewBase(*type);
  if (args->positional.empty()) {
    PrintTree(*base, 0);
    // The device information and the clock are held in members of their own, so each is printed as
    // a separate tree at level 0.
    PrintTree(*base->deviceInfo, 0);
    PrintTree(*base->clock, 0);
    return kOk;
  }
  ZR_TABLE* table = TableArg(*base, args->positional[0]);
  if (!table) return kUsage;
  for (const auto& field : table->fields) {
    std::printf("%s\t%s\t%s\t%s\t%s\n", field->key.c_str(), field->fieldCode.c_str(),
                field->caption.c_str(), TypeText(*base, *field->type).c_str(),
                field->GetValue().c_str());
  }
  return kOk;
}

int CmdCheck(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--type"}, {}, 3, 3);
  if (!args) return kUsage;
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  auto base = NewBase(*type);
  ZR_TABLE* table = TableArg(*base, args->positional[0]);
  // FieldArg needs a table to search, so it is skipped when none was found; an unknown table and
  // an unknown field both arrive here as null.
  ZR_RECORD* field = table ? FieldArg(*table, args->positional[1]) : nullptr;
  if (!field) return kUsage;
  if (!SetFromCommandLine(*table, *field, args->positional[2])) return kRefused;  // the reporter printed why
  // Prints what the field holds after the assignment, not the argument, so the user sees the value
  // as the model keeps it.
  std::printf("%s\n", field->GetValue().c_str());
  return kOk;
}

int CmdActions(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--type"}, {}, 0, 2);
  if (!args) return kUsage;
  // ParseArgs lets through anything from zero to two arguments, so a table without a key has to be
  // refused here.
  if (args->positional.size() == 1) return UsageError(Tr("нужны TABLE и KEY или ничего"));
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  auto base = NewBase(*type);
  // The set shown when no field is named; a named action field replaces it with its own set below.
  const ZR_ACTIONS* kinds = base->actions.Pick(false, false);
  if (args->positional.size() == 2) {
    ZR_TABLE* table = TableArg(*base, args->positional[0]);
    ZR_RECORD* field = table ? FieldArg(*table, args->positional[1]) : nullptr;
    if (!field) return kUsage;
    // A field of another type gives null from the cast, which is how it is told from an action
    // field.
    const auto* action = dynamic_cast<const ZR_ACTION*>(field->type.get());
    if (!action) {
      std::fprintf(stderr, Tr("zrtool: %s %s — не поле действия\n"), table->name.c_str(), field->key.c_str());
      return kUsage;
    }
    kinds = action->kinds;
  }
  for (const auto& kind : kinds->fields) {
    std::string argument;
    // Tested before the type, so this action gets its own hint even if its type is a code. An
    // action that matches neither branch is printed without an argument.
    if (kind->key == "ACTION_TO_MENU") {
      argument = Tr(": меню N или его описание [профиль NN][, язык 1..3]");
    } else if (kind->type->Kind() == TypeKind::Code) {
      argument = ": " + kind->type->GetDescription();
    }
    std::printf("%s\t%s%s\n", kind->fieldCode.c_str(), kind->caption.c_str(), argument.c_str());
  }
  return kOk;
}

int CmdTokens(const std::vector<std::string>& argv) {
  auto args = ParseArgs(argv, {"--type"}, {}, 3, 3);
  if (!args) return kUsage;
  const DeviceTypeInfo* type = TypeOption(*args);
  if (!type) return kUsage;
  auto base = NewBase(*type);
  ZR_TABLE* table = TableArg(*base, args->positional[0]);
  ZR_RECORD* field = table ? FieldArg(*table, args->positional[1]) : nullptr;
  if (!field) return kUsage;
  // Stays default-constructed for an action field that has no argument type; the string is then
  // split by that empty spec rather than refused.
  ZR_SPEC spec;
  if (field->type->Kind() == TypeKind::Code) {
    spec = static_cast<const ZR_CODE&>(*field->type).entries;
  } else if (field->type->Kind() == TypeKind::Action) {
    const auto& action = static_cast<const ZR_ACTION&>(*field->type);
    if (action.argument) spec = action.argument->entries;
  } else {
    std::fprintf(stderr, Tr("zrtool: %s — не поле строки набора\n"), field->key.c_str());
    return kUsage;
  }
  for (const DialToken& token : SplitDialString(spec, args->positional[2])) {
    // A token without an entry leaves the first column empty but keeps its tab, so caption and
    // argument stay in their places.
    std::printf("%s\t%s\t%s\n", token.entry ? token.text.c_str() : "", token.caption.c_str(),
                token.argument.c_str());
  }
  return kOk;
}

}  // namespace zr::cli
