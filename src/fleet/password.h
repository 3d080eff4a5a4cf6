// A unit's password from where its reference points: an environment variable, a file only
// its owner may read, or the desktop's keyring (the Secret Service). The password is
// handed to the login and nowhere else: no message, log or file repeats it.
#pragma once

#include <optional>
#include <string>

#include "inventory.h"

namespace zr {

// The password, or nullopt with why in `error` (the reference named, never a password).
// `None` gives an empty password: the base's own is used.
std::optional<std::string> ResolvePassword(const PasswordRef& ref, std::string& error);

// Why the file may not hold a password (missing, not a plain file, readable or writable by
// others than its owner, owned by another user), or "".
std::string PasswordFileProblem(const std::string& path);

// The keyring's item for a unit: lookup and store through the Secret Service. False / nullopt
// with `error` when the service is not there or refuses.
std::optional<std::string> KeyringLookup(const std::string& unit, std::string& error);
bool KeyringStore(const std::string& unit, const std::string& password, std::string& error);

}  // namespace zr
