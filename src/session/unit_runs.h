// Reading, writing and comparing with the unit, as every front end asks for them: the
// run's request is made here, and a complete read is taken into the base in one order.
#pragma once

#include <map>
#include <optional>

#include <filesystem>
#include <functional>
#include <vector>

#include "device/run.h"

namespace zr::session {

// What the person (a check box, an option, a fleet's policy) chooses of a run.
struct RunChoices {
  bool messages = true;  // a read downloads the message files too
  bool verify = true;    // read back after a write; each list read twice
  bool sendSame = false;  // a write sends even the files the unit holds the same
};

// A read of `tables` into the base whose message folder is `messageFolder`; files wait in
// `temp` until the read is taken.
RunRequest ReadRequest(std::vector<RunEntry> tables, const std::filesystem::path& messageFolder,
                       const std::filesystem::path& temp, RunChoices choices = {});
// A write of `tables` with the files of `messageFolder`; `held` (HeldFiles) names the
// files the unit holds already, which are not sent again.
RunRequest WriteRequest(std::vector<RunEntry> tables, const std::filesystem::path& messageFolder,
                        const std::filesystem::path& temp, RunChoices choices = {},
                        std::map<std::string, KnownFile> held = {});
// A read of `tables` (tables of a copy of the base, so that nothing reaches the base
// itself) to compare with it: the unit's listing gives each file's name and size, so no
// file is downloaded.
RunRequest CompareRequest(std::vector<RunEntry> tables, const std::filesystem::path& temp, bool verify);

// For a write of only what differs: `tables` read first from the unit into a copy of
// the base (verified, a window at a time where the line is slow), and those the unit
// holds as the base has them left out: the same values, and the same message file (none
// on either side, or one `held` (HeldFiles) says the unit keeps as the base's copy of
// `messageFolder` is). None, with the read's summary in `why`, when the read did not
// complete.
std::optional<std::vector<RunEntry>> ChangedTables(Console& console, ZR_BASE& base, const std::vector<RunEntry>& tables,
                                                   const std::filesystem::path& messageFolder,
                                                   const std::map<std::string, KnownFile>& held,
                                                   const std::filesystem::path& temp, std::string& why);

// A read taken ("Готово"), in the one order every front end keeps: its values into the base (each
// change tracked), then `save` when one is given (false stops there: the message folder
// stays as it was), then its files into the message folder. False when a step failed;
// the step said why.
bool TakeRead(OperationsRun& run, const std::function<bool()>& save = {});

}  // namespace zr::session
