// The Secret Service through libsecret: the desktop's keyring (GNOME Keyring, KWallet's
// bridge) on Linux.
#include <libsecret/secret.h>

#include "i18n/tr.h"
#include "password.h"

namespace zr {

namespace {

// Built once, on first use, and shared by lookup and store, so both address items the same way.
// Changing the name or the attribute would leave passwords already saved unfindable.
const SecretSchema* UnitSchema() {
  static const SecretSchema schema = [] {
    SecretSchema made{};
    made.name = "org.zrconfig.Unit";
    made.flags = SECRET_SCHEMA_NONE;
    made.attributes[0] = {"unit", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return made;
  }();
  return &schema;
}

// Takes ownership of `error` and frees it, so callers must not touch it afterwards. A null one is
// allowed: a lookup that finds no item returns null without setting an error.
std::string Failure(const std::string& unit, GError* error) {
  std::string text = Format(Tr("связка ключей не дала пароль устройства %1"), {unit});
  if (error) {
    text += std::string(": ") + error->message;
    g_error_free(error);
  }
  return text;
}

}  // namespace

std::optional<std::string> KeyringLookup(const std::string& unit, std::string& error) {
  GError* failure = nullptr;
  gchar* password = secret_password_lookup_sync(UnitSchema(), nullptr, &failure, "unit", unit.c_str(), nullptr);
  if (!password) {
    error = Failure(unit, failure);
    return std::nullopt;
  }
  std::string text = password;
  // The buffer belongs to libsecret's allocator, so it is freed only after the copy above.
  secret_password_free(password);
  return text;
}

bool KeyringStore(const std::string& unit, const std::string& password, std::string& error) {
  GError* failure = nullptr;
  const std::string label = "ZRConfig: " + unit;
  // Storing again under the same unit replaces the earlier password.
  if (!secret_password_store_sync(UnitSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
                                  &failure, "unit", unit.c_str(), nullptr)) {
    error = Failure(unit, failure);
    return false;
  }
  return true;
}

}  // namespace zr
