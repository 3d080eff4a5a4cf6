/*
 * Turns a password reference into the password, the source chosen by the reference's kind. A file
 * is read only after its type, and outside Windows its owner and mode, pass the check; a keyring
 * reference goes on to KeyringLookup. Failure is nullopt with the reason in `error`.
 */
#include "password.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "i18n/tr.h"
#include "platform/path_text.h"

namespace zr {

std::string PasswordFileProblem(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(PathOf(path), ec);
  // A path whose status cannot be read is reported as missing too.
  if (ec || !std::filesystem::exists(status)) return Format(Tr("файла пароля %1 нет"), {path});
  if (!std::filesystem::is_regular_file(status)) return Format(Tr("%1: не обычный файл"), {path});
#ifndef _WIN32
  // On Windows a file's access list says who reads it, and a user's own folders let only
  // that user in.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Format(Tr("файла пароля %1 нет"), {path});
  if (info.st_uid != ::geteuid()) return Format(Tr("файл пароля %1 принадлежит другому пользователю"), {path});
  // Any group or other bit refuses the file: 0640 & 077 leaves 040, while 0600 leaves 0.
  if ((info.st_mode & 077) != 0) {
    return Format(Tr("файл пароля %1 доступен не только владельцу (нужно chmod 600)"), {path});
  }
#endif
  return "";
}

std::optional<std::string> ResolvePassword(const PasswordRef& ref, std::string& error) {
  switch (ref.kind) {
    case PasswordRef::Kind::None:
      return std::string();
    case PasswordRef::Kind::Env: {
      const char* value = std::getenv(ref.value.c_str());
      // A variable set to nothing counts as unset: an empty result would pass for `None`.
      if (!value || !*value) {
        error = Format(Tr("переменная окружения %1 с паролем не задана"), {ref.value});
        return std::nullopt;
      }
      return std::string(value);
    }
    case PasswordRef::Kind::File: {
      error = PasswordFileProblem(ref.value);
      if (!error.empty()) return std::nullopt;
      std::ifstream in(ref.value, std::ios::binary);
      std::string line;
      if (!std::getline(in, line) || line.empty()) {
        error = Format(Tr("в файле пароля %1 нет пароля"), {ref.value});
        return std::nullopt;
      }
      // Binary mode keeps the '\r' of a Windows line end: "abc\r\n" is read as "abc\r" and
      // returned as "abc".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    case PasswordRef::Kind::Keyring:
      return KeyringLookup(ref.value, error);
  }
  return std::nullopt;
}

}  // namespace zr
