// A call walked through a base: from a port at a moment, event by event, each turn with
// the values that decided it, as the unit would take it. The test call, the scenarios
// and the simulated unit's call log run it; its moves are edges of the call flow.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "call_flow.h"

namespace zr {

class MessageFolderView;

// The most events one test call takes.
inline constexpr size_t kMostCallEvents = 500;

// What the caller or the line does: a key, silence until the time-out, a fax tone, the
// transferred-to line busy or not answering, the caller hanging up.
enum class CallEventKind { Digit, Star, Pound, Timeout, Fax, Busy, NoAnswer, HangUp };
struct CallEvent {
  CallEventKind kind;
  char digit = 0;  // '0'..'9' for a digit
  bool operator==(const CallEvent&) const = default;
};
// "1,#,T,F": 0-9, *, #, T (time-out), F (fax), B (busy), N (no answer), H (hang-up),
// separated by commas or blanks; letters in either case. nullopt, with `error` naming
// the first word that is none of them.
std::optional<std::vector<CallEvent>> ParseCallEvents(std::string_view text, std::string& error);
// The event of one letter of that form, in either case; nullopt for any other.
std::optional<CallEvent> CallEventOfLetter(char letter);
// The key of the event action an event meets in a menu ("ActionDTMF[1]", "ActionTO");
// empty for the line's events (busy, no answer, hang-up).
std::string EventKey(const CallEvent& event);
// Back to "1,#,T".
std::string CallEventsText(const std::vector<CallEvent>& events);
char CallEventLetter(const CallEvent& event);
// "1", "*", "тишина", "факс", "занято", "нет ответа", "отбой".
std::string CallEventCaption(const CallEvent& event);

struct CallMoment {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};
// "YYYY-MM-DD HH:MM", "DD.MM.YYYY HH:MM" or "DD.MM HH:MM" (in `year`); nullopt for any
// other form or a date or time that does not exist.
std::optional<CallMoment> ParseCallMoment(std::string_view text, int year);
std::string CallMomentText(const CallMoment& moment);  // "2026-12-31 18:05"
int Weekday(const CallMoment& moment);                 // 1 Monday .. 7 Sunday

// A move along an edge of the call flow: from node to node, as TraceCallFlow names them.
struct CallMove {
  FlowKind fromKind;
  int from;
  FlowKind toKind;
  int to;
  std::string endLabel;  // the end node's label, for a move to an end
  bool errorHandling = false;  // along an error menu's edge
};

enum class StepKind { Route, Profile, Menu, Play, Wait, Event, Turn, End, Unused };

struct CallStep {
  StepKind kind = StepKind::Route;
  std::string text;    // what happens
  std::string reason;  // the values that decided it
  ZR_TABLE* table = nullptr;  // where the deciding field is
  ZR_RECORD* field = nullptr;
  int menu = -1;              // the menu the call is in after the step, under this profile
  int profile = -1, language = 0;  // and in this language
  ZR_TABLE* message = nullptr;  // for Play: the message table, and its file ("" without one)
  std::string file;
  std::optional<CallMove> move;
  // A move back to a menu met before (the previous menu): no edge of the flow leads there.
  bool back = false;
};

struct CallWalk {
  std::vector<CallStep> steps;
  // "перевод на 214", "ящик 215", "разъединение", ...; "в меню 3" when the events ran out
  // in a menu. `endRussian` is the same in the base's own language, for scenarios.
  std::string end, endRussian;
  bool ended = false;
};

// The edge of `flow` a move goes along; -1 when the flow has none.
int FlowEdgeOf(const CallFlow& flow, const CallMove& move);

// A call on port `port` (1..) at `at`, meeting `events` in turn. Without a folder the
// prompts' lengths are not given.
CallWalk WalkCall(ZR_BASE& base, int port, const CallMoment& at, const std::vector<CallEvent>& events,
                  const MessageFolderView* folder = nullptr);

}  // namespace zr
