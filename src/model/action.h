// Call-handling actions: a kind from one of four kind lists plus, for some kinds, a
// digit-string argument. Stored as the two-digit kind code followed by the argument.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "field_types.h"
#include "table.h"

namespace zr {

// One list of action kinds: each field is a kind (key, two-digit code, caption) whose
// type is the template of its argument (a plain type when the kind takes none).
class ZR_ACTIONS : public ZR_TABLE {
 public:
  // `type`: the base's device type, for the dial strings' argument ranges.
  ZR_ACTIONS(const DeviceTypeInfo& type, bool withoutDefault, bool withoutUserNumber);
  // Every kind's caption, without the visibility test of tables.
  void FillList(std::vector<ListItem>& list) const override;

  std::string defaultKind;
};

// The four lists of a base: A (all kinds), B (without the default action), C (without
// the user-number actions), D (without both).
struct ActionLists {
  explicit ActionLists(const DeviceTypeInfo& type);
  const ZR_ACTIONS* Pick(bool withoutDefault, bool withoutUserNumber) const;
  // The letter A..D of a list.
  char LetterOf(const ZR_ACTIONS* list) const;

  std::array<std::unique_ptr<ZR_ACTIONS>, 4> lists;
};

// The argument of a go-to-menu action, "MMpPPlL": menu MM; when the switch digit p is
// not 0, profile PP; when l is not 0, language L. nullopt for a shorter argument.
struct GoToMenu {
  int menu = 0;
  std::optional<int> profile;
  std::optional<int> language;
};
std::optional<GoToMenu> DecodeGoToMenu(std::string_view argument);

// Where an action of a kind leads a call: the flow, the check and the call itself read
// it here, so that a new kind is one row of the kinds' table.
enum class KindFlow {
  Stay,      // nowhere new: the menu goes on (ignore, repeat, back, the profile's default)
  Menu,      // the menu its argument names
  Top,       // the profile's start menu
  BadInput,  // the input-error menu
  Operator,  // the profile's operator
  Dial,      // a dial string (which may go to a menu)
  End,       // an end of the call with its label
};
// What a kind's number argument is.
enum class NumberUse { None, Number, Mailbox };

struct KindFacts {
  std::string_view key;
  KindFlow flow;
  NumberUse number;
  const char* endLabel;  // for KindFlow::End, Russian (looked up with Tr)
};
// The facts of a kind by key; nullptr for an unknown key.
const KindFacts* FactsOfKind(std::string_view key);
// Every kind's key, in the lists' order.
const std::vector<const char*>& AllKindKeys();

class ZR_ACTION;
// The stored code of an action written in words as GetWords prints it ("Перейти к другому
// меню: меню 3 : Sales профиль 10", "Transfer the call to a fixed number: 201"), in either
// language, letter case and runs of spaces ignored; a go-to-menu action may name its menu
// by number or by its description. nullopt when the words name no kind of the field's
// list; the argument itself is checked when the code is set.
std::optional<std::string> ActionCodeFromWords(const ZR_ACTION& action, std::string_view words);

class ZR_ACTION : public ZR_TYPE {
 public:
  ZR_ACTION(const ActionLists& all, bool withoutDefault, bool withoutUserNumber);

  TypeKind Kind() const override { return TypeKind::Action; }
  bool SetValue(const std::string& text) override;
  // Selects a kind by key; false when it is the current kind already.
  bool SetName(const std::string& key) override;
  bool SetValueInt(int index) override;
  bool SetValueText(const std::string& text) override;
  int GetValueInt() const override;
  std::string GetDisplayText() const override;
  bool AcceptKey(char32_t ch, const std::string& current) const override;
  std::string GetValue() const override;
  // The current kind's caption.
  std::string GetDescription() const override;
  std::string rangeMessage() const override;

  // The hint of the current kind's argument ("description" for a kind without one).
  std::string GetKindHint() const;
  // What editors show: the argument, or for a go-to-menu action the menu's label with
  // the profile and language it switches to.
  std::string GetActionText() const;
  // The whole action in words: the kind's caption, and its argument as editors show it.
  std::string GetWords() const;

  const ZR_ACTIONS* kinds;
  std::unique_ptr<ZR_CODE> argument;

 private:
  // Makes `kind` the action's kind, with its argument's default; nothing when it is already.
  void SelectKind(const ZR_RECORD& kind);

  // One of the records of `kinds`, which live as long as the base.
  const ZR_RECORD* kind_ = nullptr;
};

}  // namespace zr
