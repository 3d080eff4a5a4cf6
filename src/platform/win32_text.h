// UTF-8 and the wide strings of the Win32 calls.
#pragma once

#include <string>

namespace zr {

std::wstring WideOf(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);
// The system's words for a Win32 error code.
std::string SystemErrorText(unsigned long error);
// Six random letters and digits, for a new file's or folder's name (what mkstemp's XXXXXX
// becomes on POSIX systems).
std::string RandomSuffix();

}  // namespace zr
