# Sourced by the Windows kit's scripts: Debian's source packages, fetched by apt-get source
# with a list and state of their own (nothing of the system's apt configuration changes).
#   debian_sources DIR PACKAGE[=VERSION]...   unpacks each upstream tree into DIR/PACKAGE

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
