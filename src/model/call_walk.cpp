/*
 * Plays one call through a base and records each decision as a step with its reason, the field
 * behind it and, for a move, its place in the call flow. WalkCall makes a Walker; Start and Begin
 * choose the profile and first menu, then Event hands each key to Act, Collect or LineAnswer,
 * depending on the state. These end in EnterMenu, in Finish, or in staying put. They share the
 * state, the current visit and the menu history, and Add stamps steps from them, so the order in
 * which they change matters. The free functions turn events and moments into text and back, and
 * find the edge a move follows.
 */
#include "call_walk.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <regex>

#include "action.h"
#include "consistency.h"
#include "i18n/tr.h"
#include "schema.h"

namespace zr {

namespace {

std::string N(int n) { return std::to_string(n); }

// The leading zero gives times and dates the fixed width that the comparisons of the timetable
// rules need: 9 and 5 become "0905".
std::string Two(int n) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02d", n);
  return text;
}

std::string Quoted(const ZR_TABLE& table) { return "«" + table.GetDescription() + "»"; }
// A message by its caption: its label would add the file name, or "-".
std::string QuotedMessage(const ZR_TABLE& message) { return "«" + message.description + "»"; }
// "«меню 3 : Продажи», «Действие - ввод цифры 1» = Перейти к другому меню: меню 5"
std::string FieldSays(const ZR_RECORD& field) {
  // The cast gives null for a field that is not an action, and such a field is quoted by its
  // display text.
  const auto* action = dynamic_cast<const ZR_ACTION*>(field.type.get());
  return Quoted(*field.table) + ", «" + field.caption + "» = " + (action ? action->GetWords() : field.GetDisplayText());
}

}  // namespace

// An empty key means that a menu has no action for the event: a busy line, no answer and hanging
// up are handled apart from the menu's fields.
std::string EventKey(const CallEvent& event) {
  switch (event.kind) {
    case CallEventKind::Digit: return "ActionDTMF[" + std::string(1, event.digit) + "]";
    case CallEventKind::Star: return "ActionSTAR";
    case CallEventKind::Pound: return "ActionPOUND";
    case CallEventKind::Timeout: return "ActionTO";
    case CallEventKind::Fax: return "ActionFAX";
    default: return "";
  }
}

namespace {

// A call in progress.
class Walker {
 public:
  Walker(ZR_BASE& base, const MessageFolderView* folder) : base_(base), folder_(folder) {}

  // Meant for one call per Walker: the result is moved out at the end and the state is not reset.
  CallWalk Walk(int port, const CallMoment& at, const std::vector<CallEvent>& events) {
    // Start fails only for a port the device does not have. A missing first menu also ends the
    // call, but then the loop below finds the state Over and reports the events.
    if (!Start(port, at)) {
      if (!events.empty()) Unused(events);
    } else {
      for (size_t i = 0; i < events.size(); ++i) {
        // After a transfer only the line's answer matters; anything else means it went through.
        const bool lineAnswer = events[i].kind == CallEventKind::Busy || events[i].kind == CallEventKind::NoAnswer;
        // The first event that cannot be used ends the loop and is reported together with all that
        // follow. After a transfer, "1,B" is unused as a whole: the 1 means the call went through,
        // so the B no longer counts.
        if (state_ == State::Over || (state_ == State::Transferred && !lineAnswer)) {
          Unused(std::vector<CallEvent>(events.begin() + static_cast<long>(i), events.end()));
          break;
        }
        Event(events[i]);
      }
    }
    // The events ran out while the call was still going on. It gets an end to compare with, but
    // `ended` stays false. The Russian text is written without Tr so that it does not depend on
    // the program's language.
    if (state_ == State::InMenu) {
      walk_.end = Tr("в меню ") + N(visit_.menu);
      walk_.endRussian = "в меню " + N(visit_.menu);
    } else if (state_ == State::Collecting) {
      walk_.end = Tr("набирает номер: ") + digits_;
      walk_.endRussian = "набирает номер: " + digits_;
    }
    // A member is not moved by a plain return, so without std::move the whole walk would be
    // copied.
    return std::move(walk_);
  }

 private:
  // Transferred and Over both have an end, but a busy or silent line can still bring a transferred
  // call back into a menu; nothing follows Over.
  enum class State { InMenu, Collecting, Transferred, Over };

  ZR_TABLE* Entry(const char* container, int n) const { return EntryOf(base_, container, n); }
  // Menu and Profile do not test for null: they may be used once EnterMenu has accepted the visit,
  // which it does only when both tables exist.
  ZR_TABLE& Menu() const { return *Entry("MENUS", visit_.menu); }
  ZR_TABLE& Profile() const { return *Entry("PROFILES", visit_.profile); }

  // The returned reference points into the vector of steps, so it holds only until the next Add;
  // callers fill in the move, message or file at once.
  CallStep& Add(StepKind kind, std::string text, std::string reason = {}, ZR_RECORD* field = nullptr) {
    CallStep step;
    step.kind = kind;
    step.text = std::move(text);
    step.reason = std::move(reason);
    step.field = field;
    step.table = field ? field->table : nullptr;
    // Steps before the first menu and after an end carry no visit. This is why an end's step is
    // added before Finish changes the state.
    if (state_ == State::InMenu || state_ == State::Collecting) {
      step.menu = visit_.menu;
      step.profile = visit_.profile;
      step.language = visit_.language;
    }
    walk_.steps.push_back(std::move(step));
    return walk_.steps.back();
  }

  void Finish(const std::string& shown, const std::string& russian, bool final) {
    walk_.end = shown;
    walk_.endRussian = russian;
    walk_.ended = true;
    // A transfer passes false here and stays open to the line's answer.
    state_ = final ? State::Over : State::Transferred;
  }

  // The port's timetable, the profile in force and why, and the start menu.
  bool Start(int port, const CallMoment& at) {
    ZR_TABLE* sysparam = base_.TopTable("SYSPARAM");
    ZR_RECORD* route = sysparam ? sysparam->FindField("PortTimeTable[" + N(port) + "]") : nullptr;
    // The base has one such field for each port, so a missing field means a missing port, and the
    // call ends before any timetable is read.
    if (!route) {
      Add(StepKind::Route, Format(Tr("У устройства нет порта %1"), {N(port)}));
      Finish(Tr("нет порта"), "нет порта", true);
      return false;
    }
    const int timetableNumber = route->type->GetValueInt();
    ZR_TABLE* timetable = Entry("TIMETABLES", timetableNumber);
    Add(StepKind::Route, Format(Tr("Порт %1 следует расписанию %2"), {N(port), Quoted(*timetable)}),
        FieldSays(*route), route)
        .move = CallMove{FlowKind::Port, port, FlowKind::Timetable, timetableNumber, {}};
    const std::string ddmm = Two(at.day) + Two(at.month), hhmm = Two(at.hour) + Two(at.minute);
    const std::string date = Two(at.day) + "." + Two(at.month), time = Two(at.hour) + ":" + Two(at.minute);
    // Holidays come before the weekday, and the lowest number wins: if holidays 2 and 5 both cover
    // the date, the call follows 2.
    for (int h = 0; h < 10; ++h) {
      if (!HolidayCovers(*timetable, h, ddmm)) continue;
      ZR_RECORD* use = timetable->FindField("UseHoliday[" + N(h) + "]");
      const std::string span = timetable->FindField("HolidayStart[" + N(h) + "]")->GetDisplayText() + "–" +
                               timetable->FindField("HolidayEnd[" + N(h) + "]")->GetDisplayText();
      // The holiday's own menu is given as the start, so the start menu of the holiday profile is
      // not used.
      return Begin(timetableNumber, timetable->FindField("HolidayProfile"), Tr("праздник"),
                   Format(Tr("%1 — праздник %2 (%3)"), {date, N(h), span}), use,
                   timetable->FindField("HolidayMenu[" + N(h) + "]"));
    }
    // Holidays in use that cover no date are named: the check warns about them too.
    std::string skipped;
    for (int h = 0; h < 10; ++h) {
      // A backwards holiday can never be chosen above, so it is noted here and added to the reason
      // for the day or night profile that applies instead.
      if (IntOf(*timetable, "UseHoliday[" + N(h) + "]") != 0 && HolidayBackwards(*timetable, h)) {
        skipped += Format(Tr("; праздник %1 не действует: конец раньше начала"), {N(h)});
      }
    }
    // Weekday counts from Monday as 1 to Sunday as 7, which is how the DayStart and DayEnd fields
    // are numbered.
    const int day = Weekday(at);
    ZR_RECORD* start = timetable->FindField("DayStart[" + N(day) + "]");
    ZR_RECORD* end = timetable->FindField("DayEnd[" + N(day) + "]");
    const std::string dayName = Tr(WeekdayName(day));
    const std::string span = start->GetDisplayText() + "–" + end->GetDisplayText();
    if (InWorkingDay(*timetable, day, hhmm)) {
      return Begin(timetableNumber, timetable->FindField("DayProfile"), Tr("день"),
                   Format(Tr("%1, %2 %3 — в рабочем дне %4"), {dayName, date, time, span}) + skipped, start);
    }
    // A day off and a time outside working hours differ only in the reason given; both lead to the
    // night profile.
    const std::string why = DayOff(*timetable, day) ? Format(Tr("%1, %2 — выходной (00:00–00:00)"), {dayName, date})
                                                    : Format(Tr("%1, %2 %3 — вне рабочего дня %4"), {dayName, date, time, span});
    return Begin(timetableNumber, timetable->FindField("NightProfile"), Tr("ночь"), why + skipped, start);
  }

  // The profile of `choice` in force; the call starts at `startField`'s menu, or the
  // profile's start menu.
  bool Begin(int timetableNumber, ZR_RECORD* choice, const std::string& label, const std::string& why, ZR_RECORD* decided,
             ZR_RECORD* startField = nullptr) {
    const int profileNumber = choice->type->GetValueInt();
    ZR_TABLE* profile = Entry("PROFILES", profileNumber);
    Add(StepKind::Profile, Format(Tr("Профиль %1 (%2)"), {Quoted(*profile), label}), why + "; " + FieldSays(*choice),
        decided)
        .move = CallMove{FlowKind::Timetable, timetableNumber, FlowKind::Profile, profileNumber, {}};
    ZR_RECORD* top = startField ? startField : profile->FindField("TopMenu");
    ZR_RECORD* language = profile->FindField("Language");
    ZR_RECORD* rings = profile->FindField("NRingsToPickup");
    Add(StepKind::Wait, Format(Tr("Ответ после %1"), {Plural(rings->type->GetValueInt(), TrLater("звонка"), TrLater("звонков"), TrLater("звонков"))}),
        FieldSays(*rings), rings);
    // The visit has to be set before EnterMenu, which reads the menu, profile and language from
    // it.
    visit_ = {top->type->GetValueInt(), profileNumber, language->type->GetValueInt()};
    // A holiday's menu is stored in the timetable, so the move starts there; an ordinary start
    // menu belongs to the profile.
    const FlowKind from = startField ? FlowKind::Timetable : FlowKind::Profile;
    EnterMenu(Format(Tr("Стартовое меню, язык %1"), {N(visit_.language)}), FieldSays(*top) + "; " + FieldSays(*language),
              top, CallMove{from, startField ? timetableNumber : profileNumber, FlowKind::Menu, visit_.menu, {}});
    return true;
  }

  // The caller sets `visit_` to the new menu first, while `previous_` still holds the one being
  // left.
  void EnterMenu(const std::string& how, const std::string& why, ZR_RECORD* decided, std::optional<CallMove> move,
                 bool back = false) {
    // Checked before anything uses Menu or Profile, as a stored number may name a table that is
    // not there. The call is then over, and later events are unused.
    if (!Entry("MENUS", visit_.menu) || !Entry("PROFILES", visit_.profile)) {
      Add(StepKind::End, Format(Tr("Меню %1 нет в устройстве"), {N(visit_.menu)}), why, decided);
      Finish(Tr("нет меню ") + N(visit_.menu), "нет меню " + N(visit_.menu), true);
      return;
    }
    // The first menu has nothing before it, and a return must not record the menu it leaves, or
    // two returns would swing between the same two menus. After menus 1, 2 and 3 the history is 1,
    // 2; going back gives 2, and once more gives 1.
    if (state_ == State::InMenu && !back) history_.push_back(previous_);
    // Set before Add, so that the step is stamped with the new menu even when it is the first of
    // the call.
    state_ = State::InMenu;
    previous_ = visit_;
    CallStep& step = Add(StepKind::Menu, Quoted(Menu()) + " — " + how, why, decided);
    step.move = std::move(move);
    step.back = back;
    Play();
  }

  // The menu's message in the call's language, then the wait for the first digit.
  void Play() {
    ZR_RECORD* index = Menu().FindField("MsgLng" + N(visit_.language));
    ZR_TABLE* message = Entry("MSGTABLES", index->type->GetValueInt());
    if (!message) {
      Add(StepKind::Play, Format(Tr("Сообщения %1 нет"), {index->GetDisplayText()}), FieldSays(*index), index);
      return;
    }
    const std::string file = message->FindField(SoundFieldKey(*message))->GetValue();
    std::string text = Format(Tr("Играет %1"), {QuotedMessage(*message)});
    // Stays empty when the message has no file or the folder lacks it, so the step names a file
    // only if there is one to play. Without a folder the name is taken as it stands.
    std::string played;
    if (file == "-") {
      text += Tr(": нет файла");
    } else if (!folder_) {
      text += ": " + file;
      played = file;
    } else if (const std::optional<uint64_t> bytes = folder_->UnitBytes({SoundFolderName(*message), file})) {
      // Half a second's worth of bytes is added before dividing, which rounds to the nearest
      // second: 90.5 seconds of sound count as 91 and are shown as "1:31".
      const uint64_t seconds = (*bytes + kUnitBytesPerSecond / 2) / kUnitBytesPerSecond;
      text += ": " + file + ", " + N(static_cast<int>(seconds / 60)) + ":" + Two(static_cast<int>(seconds % 60));
      played = file;
    } else {
      text += Format(Tr(": файла %1 нет в папке сообщений"), {file});
    }
    CallStep& step = Add(StepKind::Play, text, FieldSays(*index), index);
    step.message = message;
    step.file = played;
    ZR_TABLE& timers = TimerOwner(Menu(), Profile());
    ZR_RECORD* wait = timers.FindField("Wait1stDigit");
    Add(StepKind::Wait, Format(Tr("Ждёт первую цифру %1 с"), {wait->GetDisplayText()}), FieldSays(*wait), wait);
  }

  void Event(const CallEvent& event) {
    const std::string caption = CallEventCaption(event);
    // Hanging up is handled before the state is looked at, so it ends a call in a menu and one in
    // the middle of a number alike.
    if (event.kind == CallEventKind::HangUp) {
      Add(StepKind::Event, Tr("Абонент положил трубку"));
      Finish(Tr("абонент положил трубку"), "абонент положил трубку", true);
      return;
    }
    // Walk lets only a busy line or no answer through in this state, so LineAnswer needs to tell
    // just these two apart.
    if (state_ == State::Transferred) return LineAnswer(event);
    if (state_ == State::Collecting) return Collect(event);
    const std::string key = EventKey(event);
    // Here a busy line or no answer comes while the call is in a menu: there is no transfer it
    // could belong to, so it is noted and changes nothing.
    if (key.empty()) {
      Add(StepKind::Event, caption + Tr(": в меню нет перевода, событие не действует"));
      return;
    }
    ZR_RECORD* own = Menu().FindField(key);
    ZR_RECORD* field = EventActionField(Menu(), Profile(), key);
    std::string why = FieldSays(*own);
    // EventActionField returns the menu's own field unless the menu defers, so comparing the
    // pointers shows whether the profile decided.
    if (field != own) why += Tr("; по умолчанию из профиля: ") + FieldSays(*field);
    // For silence the reason starts with the timer that ran out, taken from the menu or the
    // profile, whichever is in force.
    if (event.kind == CallEventKind::Timeout) {
      ZR_RECORD* wait = TimerOwner(Menu(), Profile()).FindField("Wait1stDigit");
      why = FieldSays(*wait) + "; " + why;
    }
    Add(StepKind::Event, caption, why, field);
    Act(*field, EventCaption(key));
  }

  // TurnOf makes the decision; this carries it out. A new menu is tried first, then actions that
  // stay in the menu, and what remains is an end or a number to be entered.
  void Act(ZR_RECORD& field, const std::string& event) {
    // A cast to a reference throws std::bad_cast if the field is not an action, so only event
    // fields may be passed in.
    const auto& action = dynamic_cast<const ZR_ACTION&>(*field.type);
    const Turn turn = TurnOf(base_, action, visit_);
    const std::string& kind = action.name;
    // Taken before `visit_` changes, since the move has to start at the menu being left.
    const CallMove fromMenu{FlowKind::Menu, visit_.menu, FlowKind::Menu, 0, {}};
    if (turn.menu) {
      visit_ = *turn.menu;
      CallMove move = fromMenu;
      move.to = visit_.menu;
      const std::string why = turn.decidedBy ? FieldSays(*turn.decidedBy) : FieldSays(field);
      EnterMenu(Format(Tr("по событию %1, язык %2"), {event, N(visit_.language)}), why,
                turn.decidedBy ? turn.decidedBy : &field, move);
      return;
    }
    const KindFacts* facts = FactsOfKind(kind);
    if (!facts || facts->flow == KindFlow::Stay) return Stay(kind);
    CallMove move = fromMenu;
    move.toKind = FlowKind::End;
    // An end has no number; FlowEdgeOf finds its node by this shown label, so the label must be
    // the same text as in the call flow.
    move.endLabel = turn.end;
    const std::string code = action.argument ? action.argument->GetDisplayText() : std::string();
    // The number for these actions comes from the caller, so the call does not end yet. The move
    // is put on this step, and the end that Collect adds later has none.
    if (kind == "ACTION_XFER_USER" || kind == "ACTION_LVMSG_USER" || kind == "ACTION_GETMSG_USER") {
      collecting_ = kind;
      // Digits of an earlier number may be left over when a busy transfer has brought the call
      // back to a menu.
      digits_.clear();
      state_ = State::Collecting;
      ZR_RECORD* wait = TimerOwner(Menu(), Profile()).FindField("WaitInterDigit");
      Add(StepKind::Turn, Tr("Ждёт номер от абонента: цифры, в конце # или пауза"), FieldSays(*wait), wait).move = move;
      return;
    }
    CallStep& step = Add(StepKind::End, turn.end, turn.decidedBy ? FieldSays(*turn.decidedBy) : FieldSays(field),
                         turn.decidedBy ? turn.decidedBy : &field);
    step.move = move;
    // A transfer can still meet a busy or silent line, which leads to an error menu.
    const bool transfer = facts->flow == KindFlow::Operator || kind == "ACTION_XFER_FIXED" || kind == "ACTION_XFER_PBX" ||
                          kind == "ACTION_XFER_REPEAT";
    // A repeated transfer goes to the last number reached by a fixed transfer or one the caller
    // entered; transfers to the operator or by PBX command do not change it. The number is kept
    // for the mailbox lookup if the line does not answer.
    transferTo_ = kind == "ACTION_XFER_REPEAT" ? lastTransfer_ : code;
    toOperator_ = facts->flow == KindFlow::Operator;
    if (kind == "ACTION_XFER_FIXED") lastTransfer_ = code;
    Finish(turn.end, turn.endRussian, !transfer);
  }

  void Stay(const std::string& kind) {
    if (kind == "ACTION_REPEAT") {
      Add(StepKind::Turn, Tr("Меню повторяется"));
      // The message is played again without EnterMenu, so the history does not grow.
      Play();
    } else if (kind == "ACTION_BACK") {
      if (history_.empty()) {
        Add(StepKind::Turn, Tr("Предыдущего меню нет: звонок остаётся в этом меню"));
        return;
      }
      // The whole visit comes back, so a profile or language switched on the way is undone as
      // well.
      visit_ = history_.back();
      history_.pop_back();
      // No move is given, since the way back depends on the call so far and not on a menu's field.
      EnterMenu(Tr("возврат к предыдущему меню"), {}, nullptr, std::nullopt, true);
    } else {
      // Takes in every other kind that stays, and kinds without facts.
      Add(StepKind::Turn, Tr("Событие пропущено: меню ждёт дальше"));
    }
  }

  // A number from the caller: digits until "#" or the pause after them.
  void Collect(const CallEvent& event) {
    if (event.kind == CallEventKind::Digit) {
      digits_ += event.digit;
      Add(StepKind::Event, CallEventCaption(event), Tr("номер: ") + digits_);
      return;
    }
    if (event.kind != CallEventKind::Pound && event.kind != CallEventKind::Timeout) {
      Add(StepKind::Event, CallEventCaption(event) + Tr(": не цифра номера, пропущено"));
      return;
    }
    Add(StepKind::Event, CallEventCaption(event), Tr("конец номера"));
    // Closing without any digit counts as a dialling error and leads to that error menu.
    if (digits_.empty()) return ErrorMenu("MenuDialError", Tr("номер не набран"));
    // An entered number ends under the label of the matching fixed action, so a transfer to 201
    // reads the same whether the number was stored or keyed in.
    const char* fixed = collecting_ == "ACTION_XFER_USER"    ? "ACTION_XFER_FIXED"
                        : collecting_ == "ACTION_LVMSG_USER" ? "ACTION_LVMSG_FIXED"
                                                              : "ACTION_GETMSG_FIXED";
    const char* label = FactsOfKind(fixed)->endLabel;
    Add(StepKind::End, Tr(label) + (" " + digits_), Tr("номер от абонента"));
    transferTo_ = digits_;
    toOperator_ = false;
    if (collecting_ == "ACTION_XFER_USER") lastTransfer_ = digits_;
    // Only a transfer can still meet a busy or silent line; leaving or fetching messages ends the
    // call for good.
    Finish(Tr(label) + (" " + digits_), label + (" " + digits_), collecting_ != "ACTION_XFER_USER");
  }

  // After a transfer: the line busy or not answering sends the call to an error menu.
  void LineAnswer(const CallEvent& event) {
    const bool busy = event.kind == CallEventKind::Busy;
    Add(StepKind::Event, CallEventCaption(event));
    // The operator has error menus of its own, and no mailbox is looked up for it.
    if (toOperator_) return ErrorMenu(busy ? "MenuOperBusy" : "MenuOperNA", {});
    const bool mailbox = HasMailbox(transferTo_);
    const std::string why = mailbox ? Format(Tr("у номера %1 есть почтовый ящик"), {transferTo_})
                                    : Format(Tr("у номера %1 нет почтового ящика"), {transferTo_});
    // Two questions choose among four menus. If 201 does not answer and some mailbox belongs to
    // it, the key is "MenuNAMB"; without a mailbox it is "MenuNA".
    ErrorMenu(busy ? (mailbox ? "MenuBusyMB" : "MenuBusy") : (mailbox ? "MenuNAMB" : "MenuNA"), why);
  }

  bool HasMailbox(const std::string& number) const {
    // The loop stops at the first number without an entry. An empty number matches no mailbox, not
    // even one whose owner is empty.
    for (int n = 0; ZR_TABLE* mailbox = Entry("MAILBOXES", n); ++n) {
      if (!number.empty() && mailbox->FindField("OwnerNum")->GetValue() == number) return true;
    }
    return false;
  }

  void ErrorMenu(const std::string& key, const std::string& why) {
    // `visit_` still names the menu the call was in last, so that menu's override decides whose
    // error menu applies. Owner and move must be worked out before the visit changes below.
    ZR_TABLE& owner = ErrorMenuOwner(&Menu(), Profile(), key);
    ZR_RECORD* field = owner.FindField(key);
    const bool own = &owner == &Menu();
    CallMove move{own ? FlowKind::Menu : FlowKind::Profile, own ? visit_.menu : visit_.profile, FlowKind::Menu, 0, {}, true};
    // The transfer's end is withdrawn, as the call goes on. If the events stop here, Walk names
    // the error menu as the end.
    walk_.ended = false;
    walk_.end.clear();
    walk_.endRussian.clear();
    visit_.menu = field->type->GetValueInt();
    move.to = visit_.menu;
    // With the state back to InMenu, EnterMenu puts the menu that was left into the history, so a
    // later return leads there from the error menu. Profile and language stay as they were.
    state_ = State::InMenu;
    EnterMenu(ErrorMenuCaption(key), (why.empty() ? "" : why + "; ") + FieldSays(*field), field, move);
  }

  void Unused(const std::vector<CallEvent>& events) {
    Add(StepKind::Unused, Tr("Звонок уже завершён; не использовано: ") + CallEventsText(events));
  }

  ZR_BASE& base_;
  const MessageFolderView* folder_;
  CallWalk walk_;
  State state_ = State::Over;  // until the call reaches its first menu
  MenuVisit visit_{0, 0, 1}, previous_{0, 0, 1};
  std::vector<MenuVisit> history_;
  std::string collecting_, digits_, transferTo_, lastTransfer_;
  bool toOperator_ = false;
};

}  // namespace

std::optional<CallEvent> CallEventOfLetter(char letter) {
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (c >= '0' && c <= '9') return CallEvent{CallEventKind::Digit, c};
  // The letters and kinds match by position: 'B' is at 4, and so is Busy. A new letter needs its
  // kind at the same place.
  static const std::string letters = "*#TFBNH";
  static const CallEventKind kinds[] = {CallEventKind::Star, CallEventKind::Pound, CallEventKind::Timeout, CallEventKind::Fax,
                                        CallEventKind::Busy, CallEventKind::NoAnswer, CallEventKind::HangUp};
  const size_t at = letters.find(c);
  if (c == 0 || at == std::string::npos) return std::nullopt;
  return CallEvent{kinds[at]};
}

// Commas and blanks separate events, and empty words are skipped, so "1,,2" is two events. "12" is
// refused, being one word of two characters. Empty text gives an empty list, not a failure;
// `error` is set only on failure.
std::optional<std::vector<CallEvent>> ParseCallEvents(std::string_view text, std::string& error) {
  std::vector<CallEvent> events;
  std::string word;
  auto take = [&]() {
    if (word.empty()) return true;
    // A test call is what a person presses in one call: a list past that is no call, and
    // would take memory by the megabyte.
    if (events.size() == kMostCallEvents) {
      error = Format(Tr("больше %1 событий в одном звонке"), {std::to_string(kMostCallEvents)});
      return false;
    }
    const std::optional<CallEvent> event = word.size() == 1 ? CallEventOfLetter(word[0]) : std::nullopt;
    if (!event) {
      error = Format(Tr("«%1» — не событие звонка: цифра, *, #, T (тишина), F (факс), B (занято), N (нет ответа), H (отбой)"),
                     {word});
      return false;
    }
    events.push_back(*event);
    word.clear();
    return true;
  };
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!take()) return std::nullopt;
    } else {
      word += c;
    }
  }
  // The last word has no separator after it and is taken here.
  if (!take()) return std::nullopt;
  return events;
}

char CallEventLetter(const CallEvent& event) {
  switch (event.kind) {
    case CallEventKind::Digit: return event.digit;
    case CallEventKind::Star: return '*';
    case CallEventKind::Pound: return '#';
    case CallEventKind::Timeout: return 'T';
    case CallEventKind::Fax: return 'F';
    case CallEventKind::Busy: return 'B';
    case CallEventKind::NoAnswer: return 'N';
    case CallEventKind::HangUp: return 'H';
  }
  return '?';
}

// Writes the form ParseCallEvents reads, such as "1,T,#", so stored keys come back unchanged.
std::string CallEventsText(const std::vector<CallEvent>& events) {
  std::string text;
  for (const CallEvent& event : events) text += (text.empty() ? "" : ",") + std::string(1, CallEventLetter(event));
  return text;
}

std::string CallEventCaption(const CallEvent& event) {
  switch (event.kind) {
    case CallEventKind::Timeout: return Tr("тишина");
    case CallEventKind::Fax: return Tr("факс");
    case CallEventKind::Busy: return Tr("занято");
    case CallEventKind::NoAnswer: return Tr("нет ответа");
    case CallEventKind::HangUp: return Tr("отбой");
    default: return std::string(1, CallEventLetter(event));
  }
}

// `year` is used only when the dotted form leaves it out: "5.3 9:07" with 2024 gives 5 March 2024,
// 09:07. Minutes need two digits, while days, months and hours may have one.
std::optional<CallMoment> ParseCallMoment(std::string_view text, int year) {
  static const std::regex iso(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s+(\d{1,2}):(\d{2})\s*$)");
  static const std::regex dotted(R"(^\s*(\d{1,2})\.(\d{1,2})(?:\.(\d{4}))?\s+(\d{1,2}):(\d{2})\s*$)");
  const std::string s(text);
  std::smatch m;
  CallMoment moment;
  if (std::regex_match(s, m, iso)) {
    moment = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
  } else if (std::regex_match(s, m, dotted)) {
    moment = {m[3].matched ? std::stoi(m[3]) : year, std::stoi(m[2]), std::stoi(m[1]), std::stoi(m[4]), std::stoi(m[5])};
  } else {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(moment.year), std::chrono::month(static_cast<unsigned>(moment.month)),
                            std::chrono::day(static_cast<unsigned>(moment.day))};
  // The patterns limit only the number of digits, so 30.02, a 29.02 outside a leap year, month 13
  // and 24:00 are refused here.
  if (!date.ok() || moment.hour > 23 || moment.minute > 59) return std::nullopt;
  return moment;
}

std::string CallMomentText(const CallMoment& moment) {
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", moment.year, moment.month, moment.day, moment.hour,
                moment.minute);
  return text;
}

int Weekday(const CallMoment& moment) {
  using namespace std::chrono;
  // The date must exist, as one from ParseCallMoment does; 1 January 2000 was a Saturday and gives
  // 6.
  const weekday day{sys_days{year_month_day{std::chrono::year(moment.year), std::chrono::month(static_cast<unsigned>(moment.month)),
                                            std::chrono::day(static_cast<unsigned>(moment.day))}}};
  return static_cast<int>(day.iso_encoding());
}

// Finds both nodes first, then the edge between them; -1 when the flow holds no such edge, as may
// happen with a flow traced from another port.
int FlowEdgeOf(const CallFlow& flow, const CallMove& move) {
  auto node = [&](FlowKind kind, int number, const std::string& label) {
    for (size_t i = 0; i < flow.nodes.size(); ++i) {
      const FlowNode& n = flow.nodes[i];
      if (n.kind == kind && (kind == FlowKind::End ? n.label == label : n.number == number)) return static_cast<int>(i);
    }
    return -1;
  };
  const int from = node(move.fromKind, move.from, {}), to = node(move.toKind, move.to, move.endLabel);
  for (size_t i = 0; i < flow.edges.size(); ++i) {
    const FlowEdge& edge = flow.edges[i];
    // Two nodes can be joined both by an event and by error handling, so the flag has to agree as
    // well.
    if (edge.from == from && edge.to == to && edge.errorHandling == move.errorHandling) return static_cast<int>(i);
  }
  return -1;
}

CallWalk WalkCall(ZR_BASE& base, int port, const CallMoment& at, const std::vector<CallEvent>& events,
                  const MessageFolderView* folder) {
  return Walker(base, folder).Walk(port, at, events);
}

}  // namespace zr
