// The Windows Credential Manager: a generic credential of this user, "ZRConfig/UNIT",
// holding the unit's password (UTF-8).
#include <windows.h>
#include <wincred.h>

#include "i18n/tr.h"
#include "password.h"
#include "platform/win32_text.h"

namespace zr {

namespace {

// Lookup and store both build the target here, so a stored password is found again only under the
// same unit name: "shop1" gives "ZRConfig/shop1".
std::wstring TargetOf(const std::string& unit) { return WideOf("ZRConfig/" + unit); }

std::string Failure(const std::string& unit) {
  return Format(Tr("связка ключей не дала пароль устройства %1"), {unit}) + ": " + SystemErrorText(GetLastError());
}

}  // namespace

std::optional<std::string> KeyringLookup(const std::string& unit, std::string& error) {
  PCREDENTIALW credential = nullptr;
  if (!CredReadW(TargetOf(unit).c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
    error = Failure(unit);
    return std::nullopt;
  }
  // The blob is counted bytes with no terminating zero, so its size must be passed. The copy has
  // to come before the wipe and CredFree, which end the buffer.
  std::string password(reinterpret_cast<const char*>(credential->CredentialBlob), credential->CredentialBlobSize);
  SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
  CredFree(credential);
  return password;
}

bool KeyringStore(const std::string& unit, const std::string& password, std::string& error) {
  std::wstring target = TargetOf(unit);
  std::wstring user = WideOf(unit);
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  // The structure takes non-const pointers and does not own them: `target` and `user` must live
  // until CredWriteW returns.
  credential.TargetName = target.data();
  credential.UserName = user.data();
  credential.CredentialBlobSize = static_cast<DWORD>(password.size());
  credential.CredentialBlob = reinterpret_cast<LPBYTE>(const_cast<char*>(password.data()));
  credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
  // A credential already stored under this target and type is replaced.
  if (!CredWriteW(&credential, 0)) {
    error = Failure(unit);
    return false;
  }
  return true;
}

}  // namespace zr
