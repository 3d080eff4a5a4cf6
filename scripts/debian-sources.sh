# Sourced by the Windows kit's scripts.
#   windows_kit NAME INPUT...   the kit NAME's folder in the user's cache in $kit, keyed by
#       the INPUT files and the cross compiler: printed, and the script ends, when that kit
#       is complete; otherwise older kits of NAME go and $work is the folder to build in.
#   windows_toolchain FILE [ROOT...]   the cross compiler's CMake toolchain (cmake/mingw-w64.cmake's
#       compilers and search rules, without what the project's own build adds), also
#       searching ROOTs.
#   debian_sources DIR PACKAGE[=VERSION]...   Debian's source packages, fetched by apt-get
#       source with a list and state of their own (nothing of the system's apt configuration
#       changes); unpacks each upstream tree into DIR/PACKAGE.

windows_kit() {
  local name=$1
  shift
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig key
  key=$( (cat "$@"; x86_64-w64-mingw32-g++-posix -dumpfullversion) | sha256sum | cut -c1-16)
  kit=$cache/$name-$key
  if [ -f "$kit/.complete" ]; then
    echo "$kit"
    exit 0
  fi
  work=$cache/$name-build
  # Older kits of this name are of no use any more.
  rm -rf "$work" "$cache/$name"-*
}

windows_toolchain() {
  local file=$1 here
  shift
  here=$(dirname "${BASH_SOURCE[0]}")
  sed -n '/^set(CMAKE_SYSTEM_NAME/,/^set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE/p' "$here/../cmake/mingw-w64.cmake" >"$file"
  [ $# -gt 0 ] && echo "list(APPEND CMAKE_FIND_ROOT_PATH $*)" >>"$file"
  return 0
}

debian_sources() {
  local dir=$1
  shift
  mkdir -p "$dir/apt/lists/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$dir/apt/sources.list"
  local apt=(-o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" -o Debug::NoLocking=1)
  [ -f "$dir/apt/updated" ] || { apt-get "${apt[@]}" update >/dev/null 2>&1 && touch "$dir/apt/updated"; }
  local p name
  for p in "$@"; do
    name=${p%%=*}
    # apt checks each file against the signed index; an upstream signature (.asc) the
    # mirror lacks is no reason to stop.
    (cd "$dir" && apt-get "${apt[@]}" source --download-only "$p" >"$dir/$name.fetch.log" 2>&1) ||
      grep -q "orig.tar.[a-z0-9]*.asc  404" "$dir/$name.fetch.log" ||
      { cat "$dir/$name.fetch.log"; echo "apt-get source $p failed"; return 1; }
    rm -rf "${dir:?}/$name"
    mkdir -p "$dir/$name"
    tar -xf "$(ls "$dir/${name}_"*.orig.tar.* | grep -v "\.asc$" | head -1)" -C "$dir/$name" --strip-components=1
  done
}
