#!/usr/bin/env bash
# The window's build check: it passes the window's sources, and stops at a POSIX header, a
# POSIX call and a Win32 header, naming the file and line; Qt's own calls and comments pass.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
check="$here/scripts/check-portable.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bash "$check" "$here/src/ui" || fail "the window's own sources are refused"

mkdir "$work/clean"
cat >"$work/clean/ok.cpp" <<'CPP'
#include <QThread>
// ::getpid() would tell, but QCoreApplication::applicationPid() is Qt's.
void Wait() { QThread::sleep(1); file.open(); std::getenv("HOME"); }
CPP
bash "$check" "$work/clean" 2>"$work/clean.err" || fail "Qt calls refused: $(cat "$work/clean.err")"

cases=("posix_header.cpp:#include <unistd.h>"
       "posix_sys_header.h:#include <sys/stat.h>"
       "posix_call.cpp:  const int pid = ::getpid();"
       "posix_plain_call.cpp:  if (isatty(0)) return;"
       "win32_header.cpp:#include <windows.h>")
for entry in "${cases[@]}"; do
  name=${entry%%:*}
  line=${entry#*:}
  rm -rf "$work/one" && mkdir "$work/one"
  printf '// one file\n%s\n' "$line" >"$work/one/$name"
  if bash "$check" "$work/one" 2>"$work/one.err"; then
    fail "$name passed the check"
  else
    grep -q "$name:2:" "$work/one.err" || fail "$name: the file and line are not named: $(cat "$work/one.err")"
  fi
done
exit "$failures"
