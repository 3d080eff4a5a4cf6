/*
 * Traces which menus, profiles and call ends can be reached from the ports and records them as a
 * graph. Ports lead to timetables and these to profiles, which queue menu visits; Trace then works
 * through that queue while the actions of each menu append further visits. Nodes and edges are
 * found again through index maps, so repeated routes merge, and the sets of things already seen
 * stop loops. Edge labels are collected along the way and joined only at the end.
 */
#include "call_flow.h"

#include <map>
#include <set>
#include <tuple>

#include "action.h"
#include "i18n/tr.h"

namespace zr {

namespace {

// Serves for one trace: the result is moved out at the end, while the indexes into it remain.
class Tracer {
 public:
  explicit Tracer(ZR_BASE& base) : base_(base) {}

  CallFlow Trace(int port) {
    ZR_TABLE* sysparam = base_.TopTable("SYSPARAM");
    const int ports = base_.Type().portCount;
    for (int p = 1; p <= ports; ++p) {
      if (port != 0 && p != port) continue;
      const int node = Node(FlowKind::Port, nullptr, p, Tr("порт ") + std::to_string(p));
      const ZR_RECORD* field = sysparam ? sysparam->FindField("PortTimeTable[" + std::to_string(p) + "]") : nullptr;
      // A port without a timetable field still gets its node, but no edges leave it. A port number
      // outside 1 to the port count gives an empty flow.
      if (field) Timetable(node, field->type->GetValueInt());
    }
    // Menus in the order they were met; visiting one may append more.
    for (size_t i = 0; i < flow_.visits.size(); ++i) Menu(MenuVisit(flow_.visits[i]));
    for (const auto& [key, edge] : edgeIndex_) flow_.edges[edge].label = JoinedLabels(edge);
    return std::move(flow_);
  }

 private:
  int Node(FlowKind kind, ZR_TABLE* table, int number, const std::string& label) {
    // Ends all have number 0, so their label tells them apart; for the other kinds the number is
    // enough and the label stays out of the key.
    const auto key = std::make_tuple(kind, number, kind == FlowKind::End ? label : std::string());
    auto [it, added] = nodeIndex_.emplace(key, static_cast<int>(flow_.nodes.size()));
    if (added) flow_.nodes.push_back({kind, table, number, label});
    return it->second;
  }

  void Edge(int from, int to, const std::string& label, bool errorHandling = false) {
    // Error handling is part of the key, so an ordinary way and an error way between the same two
    // nodes stay separate edges.
    auto [it, added] = edgeIndex_.emplace(std::make_tuple(from, to, errorHandling), static_cast<int>(flow_.edges.size()));
    // The insertion into entered_ runs only for a new edge and succeeds once per head, which marks
    // the first edge into each node.
    if (added) flow_.edges.push_back({from, to, "", errorHandling, entered_.insert(to).second});
    std::vector<std::string>& labels = labels_[it->second];
    for (const std::string& known : labels) {
      if (known == label) return;
    }
    labels.push_back(label);
  }

  std::string JoinedLabels(int edge) {
    const FlowEdge& e = flow_.edges[edge];
    // Every error of a profile or menu to one menu: said once.
    const size_t errors = flow_.nodes[e.from].kind == FlowKind::Profile ? ProfileErrorMenuKeys().size() : kMenuErrorMenuCount;
    if (e.errorHandling && labels_[edge].size() == errors) return Tr("все ошибки");
    std::string text;
    for (const std::string& label : labels_[edge]) {
      if (label.empty()) continue;
      text += (text.empty() ? "" : ", ") + label;
    }
    return text;
  }

  ZR_TABLE* Table(const char* container, int n) { return EntryOf(base_, container, n); }

  void Timetable(int from, int n) {
    ZR_TABLE* table = Table("TIMETABLES", n);
    if (!table) return;
    const int node = Node(FlowKind::Timetable, table, n, table->GetDescription());
    Edge(from, node, "");
    // The edge is added before this test, so a second port sharing the timetable is still
    // connected to it, while its contents are traced once.
    if (!seenTimetables_.insert(n).second) return;
    flow_.timetables.push_back(n);
    // Only the profiles some moment of the week or year puts in force.
    if (SomeWorkingTime(*table)) Profile(node, IntOf(*table, "DayProfile"), Tr("день"), true);
    if (SomeNightTime(*table)) Profile(node, IntOf(*table, "NightProfile"), Tr("ночь"), true);
    const int holidayProfile = IntOf(*table, "HolidayProfile");
    ZR_TABLE* profile = Table("PROFILES", holidayProfile);
    for (int h = 0; h < 10 && profile; ++h) {
      if (IntOf(*table, "UseHoliday[" + std::to_string(h) + "]") == 0 || HolidayBackwards(*table, h)) continue;
      // A holiday starts at its own menu, not at the profile's start menu.
      Profile(node, holidayProfile, Tr("праздник"), false);
      EnterMenu(node, {IntOf(*table, "HolidayMenu[" + std::to_string(h) + "]"), holidayProfile, IntOf(*profile, "Language")},
                Tr("праздник ") + std::to_string(h));
    }
  }

  void Profile(int from, int n, const std::string& label, bool starts) {
    ZR_TABLE* table = Table("PROFILES", n);
    if (!table) return;
    const int node = Node(FlowKind::Profile, table, n, table->GetDescription());
    Edge(from, node, label);
    // The start menu is entered before ProfileNode queues the error menus, so it is visited ahead
    // of them when both are new.
    if (starts) EnterMenu(node, {IntOf(*table, "TopMenu"), n, IntOf(*table, "Language")}, Tr("старт"));
    ProfileNode(n);
  }

  // A profile's node with its error menus and PBX commands; a profile that a go-to-menu
  // action switches to has no edge into it, but its error menus are in force.
  int ProfileNode(int n) {
    // The table is used without a null test, so callers must first make sure that the profile
    // exists, as Profile and Menu do.
    ZR_TABLE* table = Table("PROFILES", n);
    const int node = Node(FlowKind::Profile, table, n, table->GetDescription());
    if (!seenProfiles_.insert(n).second) return node;
    flow_.profiles.push_back(n);
    const int language = IntOf(*table, "Language");
    for (const std::string& key : ProfileErrorMenuKeys()) {
      EnterMenu(node, {IntOf(*table, key), n, language}, ErrorMenuCaption(key), true);
    }
    // The PBX can send its commands in any menu of the profile.
    for (int c = 0; c < 10; ++c) {
      ZR_RECORD* field = table->FindField("PBXCmdActions[" + std::to_string(c) + "]");
      if (field) Action(node, *field, {-1, n, language});
    }
    return node;
  }

  void EnterMenu(int from, MenuVisit visit, const std::string& label, bool errorHandling = false) {
    ZR_TABLE* table = Table("MENUS", visit.menu);
    if (!table) return;
    Edge(from, Node(FlowKind::Menu, table, visit.menu, table->GetDescription()), label, errorHandling);
    // A visit is a menu together with its profile and language, since the same menu can act
    // differently under another profile. Such visits share one node but are followed separately.
    // Menus that lead back to each other, say 1 to 2 to 1, end here once the combination repeats;
    // the edge has been recorded by then.
    if (!seenVisits_.insert(std::make_tuple(visit.menu, visit.profile, visit.language)).second) return;
    flow_.visits.push_back(visit);
  }

  void Menu(const MenuVisit& visit) {
    ZR_TABLE* menu = Table("MENUS", visit.menu);
    ZR_TABLE* profile = Table("PROFILES", visit.profile);
    if (!menu || !profile) return;
    // An action may have switched to a profile that no timetable leads to, so its error menus and
    // commands are traced from here.
    ProfileNode(visit.profile);
    const int node = Node(FlowKind::Menu, menu, visit.menu, menu->GetDescription());
    for (const std::string& key : MenuEventKeys()) {
      if (ZR_RECORD* field = EventActionField(*menu, *profile, key)) Action(node, *field, visit);
    }
    if (IntOf(*menu, "OvrProfileMenus") != 0) {
      for (size_t i = 0; i < kMenuErrorMenuCount; ++i) {
        const std::string& key = ProfileErrorMenuKeys()[i];
        // The menu's own error menus keep the language of the visit, whereas those entered from
        // the profile node use the profile's language.
        EnterMenu(node, {IntOf(*menu, key), visit.profile, visit.language}, ErrorMenuCaption(key), true);
      }
    }
  }

  // Where an action leads: a menu, an end, or nowhere new.
  void Action(int from, ZR_RECORD& field, const MenuVisit& visit) {
    const auto* action = dynamic_cast<const ZR_ACTION*>(field.type.get());
    if (!action) return;
    // Recorded before the outcome is known, so actions that lead nowhere new are listed too, once
    // for each visit that reaches them.
    flow_.actions.push_back({&field, visit.menu, visit.profile, visit.language});
    const Turn turn = TurnOf(base_, *action, visit);
    const std::string event = EventCaption(field.key);
    if (turn.menu) EnterMenu(from, *turn.menu, event);
    if (!turn.end.empty()) Edge(from, Node(FlowKind::End, nullptr, 0, turn.end), event);
  }

  ZR_BASE& base_;
  CallFlow flow_;
  std::map<std::tuple<FlowKind, int, std::string>, int> nodeIndex_;
  std::map<std::tuple<int, int, bool>, int> edgeIndex_;
  std::map<int, std::vector<std::string>> labels_;
  std::set<int> seenTimetables_, seenProfiles_, entered_;
  std::set<std::tuple<int, int, int>> seenVisits_;
};

}  // namespace

const std::vector<std::string>& MenuEventKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all{"ActionTO"};
    // The remainder puts digit 0 last: 1 to 9 give themselves and 10 gives 0.
    for (int i = 1; i <= 10; ++i) all.push_back("ActionDTMF[" + std::to_string(i % 10) + "]");
    all.insert(all.end(), {"ActionSTAR", "ActionPOUND", "ActionFAX"});
    return all;
  }();
  return keys;
}

const std::vector<std::string>& ProfileErrorMenuKeys() {
  // The order matters: menus use only the first kMenuErrorMenuCount keys, so the two operator keys
  // must stay at the end.
  static const std::vector<std::string> keys = {"MenuBadInput", "MenuDialError", "MenuBusy",     "MenuBusyMB",
                                                "MenuNA",       "MenuNAMB",      "MenuOperBusy", "MenuOperNA"};
  return keys;
}

CallFlow TraceCallFlow(ZR_BASE& base, int port) { return Tracer(base).Trace(port); }

}  // namespace zr
