#!/usr/bin/env bash
# Fails when a source file in the folders given includes a POSIX or Win32 system header or
# calls a POSIX function: the window keeps to Qt for what the system provides, so that it
# builds for Windows with a Qt kit as it builds here.
#   check-portable.sh FOLDER...
set -euo pipefail
headers='unistd|fcntl|termios|poll|signal|dirent|pwd|grp|dlfcn|spawn|netdb|pty|pthread|syslog|windows|io|winsock2|shellapi'
calls='getpid|getppid|fork|execv|execvp|execl|execlp|kill|isatty|unlink|mkstemp|mkdtemp|usleep|sleep|sigaction|popen|pclose|getuid|geteuid|chmod|fchmod|chown|fchown|symlink|readlink|realpath|localtime_r|gmtime_r|timegm|setenv|unsetenv|ioctl|tcgetattr|tcsetattr|fsync|dup|dup2|pipe|waitpid|mmap|fopencookie|open_memstream'
status=0
for folder in "$@"; do
  while IFS= read -r hit; do
    echo "$hit: a system call outside Qt (the window must build for Windows too)" >&2
    status=1
  done < <(grep -n -H -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*<((${headers})\.h|sys/[^>]+|arpa/[^>]+|netinet/[^>]+)>" \
             -r --include='*.cpp' --include='*.h' "$folder" || true;
           grep -n -H -E "(^|[^[:alnum:]_:.>])(::)?(${calls})[[:space:]]*\(" -r --include='*.cpp' --include='*.h' "$folder" |
             grep -v -E "^[^:]+:[0-9]+:[[:space:]]*//" || true)
done
exit "$status"
