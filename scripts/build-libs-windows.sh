#!/usr/bin/env bash
# Builds the libraries the core uses where Windows has no service of its own, for 64-bit
# Windows (MinGW-w64), static, from Debian's source packages: libtelnet and OpenSSL (serial
# servers on the network), libgit2 with zlib, http-parser and PCRE2 (backups in git),
# Graphviz's layout (the call flow), libsndfile with Ogg, Vorbis, FLAC, Opus, mpg123 and LAME
# (sounds in other formats), espeak-ng (speech) and libcsv (lists as CSV). Kept in the user's cache and rebuilt only
# when this script, what it uses of the project or the cross compiler changes. Prints the folder (a prefix with include,
# lib and lib/pkgconfig) on its last line.
#   bash scripts/build-libs-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows

source scripts/debian-sources.sh
windows_kit libs-windows "$0" scripts/debian-sources.sh cmake/mingw-w64.cmake
prefix=$kit
mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include"
debian_sources "$work/src" zlib http-parser pcre2 libgit2 libtelnet openssl graphviz libogg libvorbis flac opus \
  mpg123 lame libsndfile espeak-ng libcsv

host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib WINDRES=$host-windres RC=$host-windres
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
jobs=$(nproc)
windows_toolchain "$work/toolchain.cmake" "$prefix"

# A step's output goes to its log, shown only when it fails.
step() {
  local name=$1
  shift
  echo "  $name" >&2
  "$@" >"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
}
cmake_lib() {
  local name=$1 src=$2
  shift 2
  step "$name.configure" cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" "$@"
  step "$name.build" cmake --build "$work/build/$name" --parallel "$jobs"
  step "$name.install" cmake --install "$work/build/$name"
}
autotools_lib() {
  local name=$1
  shift
  (cd "$work/src/$name" && step "$name.configure" ./configure --host=$host --prefix="$prefix" --disable-shared \
    --enable-static CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" "$@")
  step "$name.build" make -C "$work/src/$name" -j"$jobs"
  step "$name.install" make -C "$work/src/$name" install
}
# A library of plain C files with no build of its own: LIB NAME, its sources, its headers.
plain_lib() {
  local name=$1 dir=$2
  shift 2
  mkdir -p "$work/build/$name"
  local objects=() f
  for f in $1; do
    step "$name.$(basename "$f")" "$CC" -O2 ${plain_flags:-} -c "$dir/$f" -o "$work/build/$name/$(basename "$f").o"
    objects+=("$work/build/$name/$(basename "$f").o")
  done
  step "$name.ar" "$AR" rcs "$prefix/lib/lib$name.a" "${objects[@]}"
  for f in $2; do cp "$dir/$f" "$prefix/include/"; done
}
pc() {
  printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: %s\nLibs: -L${prefix}/lib %s\nCflags: -I${prefix}/include\n' \
    "$prefix" "$1" "$1" "$2" "$3" >"$prefix/lib/pkgconfig/$1.pc"
}

echo "Building the Windows libraries into $prefix" >&2
plain_lib z "$work/src/zlib" "adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c
  inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c" "zlib.h zconf.h"
pc zlib 1.2.13 -lz
# libcsv: the lists in and out of spreadsheets.
plain_lib csv "$work/src/libcsv" "libcsv.c" "csv.h"
plain_lib http_parser "$work/src/http-parser" http_parser.c http_parser.h
cmake_lib pcre2 "$work/src/pcre2" -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF
# Backups go into a folder of this computer: no transports of the network.
cmake_lib libgit2 "$work/src/libgit2" -DCMAKE_C_FLAGS=-DPCRE2_STATIC -DBUILD_TESTS=OFF -DBUILD_CLI=OFF -DBUILD_EXAMPLES=OFF -DUSE_HTTPS=OFF \
  -DUSE_SSH=OFF -DUSE_HTTP_PARSER=system -DREGEX_BACKEND=pcre2 -DUSE_BUNDLED_ZLIB=OFF -DUSE_NTLMCLIENT=OFF \
  -DUSE_WINHTTP=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DHTTP_PARSER_LIBRARY="$prefix/lib/libhttp_parser.a" -DHTTP_PARSER_INCLUDE_DIR="$prefix/include"
sed -i "s|^Libs.private:.*|& -lpcre2-8 -lhttp_parser -lz -lws2_32 -lrpcrt4 -lcrypt32 -lole32 -lsecur32 -ladvapi32|" \
  "$prefix/lib/pkgconfig/libgit2.pc"
# MinGW's stdlib.h makes "environ" a macro, and libtelnet names a member so.
printf '#include <stdlib.h>\n#undef environ\n' >"$work/no-environ.h"
plain_flags="-include $work/no-environ.h" plain_lib telnet "$work/src/libtelnet" libtelnet.c libtelnet.h
pc libtelnet 0.21 -ltelnet

(cd "$work/src/openssl" && step openssl.configure ./Configure mingw64 no-shared no-tests no-module \
  --prefix="$prefix" --libdir=lib --cross-compile-prefix="")
step openssl.build make -C "$work/src/openssl" -j"$jobs"
step openssl.install make -C "$work/src/openssl" install_sw

# Graphviz: its layout libraries, the dot layout and its core renderers (the layout as
# text, SVG), static, with no plugin loading (the program names the plugins it links). Its own CMake build
# makes every library shared and builds the commands: both are turned off here. Its
# configuration looks for a POSIX regex.h on Windows, which PCRE2 provides.
gv=$work/src/graphviz
sed -i 's/^add_subdirectory(\(cmd\|tests\|windows\))/#&/' "$gv/CMakeLists.txt"
printf 'add_subdirectory(core)\nadd_subdirectory(dot_layout)\n' >"$gv/plugin/CMakeLists.txt"
sed -i 's/\(add_library([a-z_]*\) SHARED/\1 STATIC/' "$gv"/lib/*/CMakeLists.txt "$gv"/plugin/*/CMakeLists.txt
# Its headers import from and export to DLLs on Windows, and define the table of built-in
# plugins in every file there: declarations only, for static libraries.
find "$gv/lib" "$gv/plugin" -name "*.h" -exec sed -i 's/__declspec(dll\(im\|ex\)port)/extern/' {} +
sed -i 's/^lt_symlist_t lt_preloaded_symbols\[\];/extern &/' "$gv/lib/gvc/gvcext.h"
mkdir -p "$work/regex"
printf '#define PCRE2_STATIC\n#include "%s/include/pcre2posix.h"\n' "$prefix" >"$work/regex/regex.h"
step graphviz.configure cmake -S "$gv" -B "$work/build/graphviz" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -Denable_ltdl=OFF -Dwith_digcola=OFF -Dwith_sfdp=OFF \
  -DRXSPENCER_INCLUDE_DIR="$work/regex" -DRXSPENCER_LIBRARY="$prefix/lib/libpcre2-posix.a" -DLTDL_INCLUDE_DIR="$work/regex"
step graphviz.build cmake --build "$work/build/graphviz" --parallel "$jobs" --target gvc gvplugin_dot_layout gvplugin_core
# Its libraries refer to each other both ways: one archive, which the linker searches
# until nothing more is found.
{
  echo "create $prefix/lib/libgraphviz.a"
  for lib in gvplugin_dot_layout gvplugin_core dotgen gvc common pack ortho label xdot pathplan cgraph cdt; do
    echo "addlib $(find "$work/build/graphviz" -name "lib$lib.a")"
  done
  echo save
  echo end
} | step graphviz.ar "$AR" -M
mkdir -p "$prefix/include/graphviz"
for h in arith.h cdt.h cgraph.h color.h geom.h gvc.h gvcext.h gvcjob.h gvcommon.h gvconfig.h gvplugin.h \
  gvplugin_device.h gvplugin_layout.h gvplugin_loadimage.h gvplugin_render.h gvplugin_textlayout.h pack.h \
  pathgeom.h pathplan.h textspan.h types.h usershape.h xdot.h; do
  cp "$(find "$gv/lib" -name "$h" | head -1)" "$prefix/include/graphviz/"
done
cp "$work/build/graphviz/graphviz_version.h" "$prefix/include/graphviz/"
pc libgvc 2.42.2 "-lgraphviz -lpcre2-posix -lpcre2-8 -lz"
pc libcgraph 2.42.2 ""
pc libxdot 2.42.2 ""
sed -i 's|^Cflags:.*|& -I${prefix}/include/graphviz -DZR_GRAPHVIZ_STATIC|' "$prefix/lib/pkgconfig/libgvc.pc"

# libsndfile with the codecs it reads: Ogg Vorbis, Opus, FLAC and MP3 (mpg123 to read,
# LAME because its MPEG support wants both).
cmake_lib libogg "$work/src/libogg" -DINSTALL_DOCS=OFF
cmake_lib libvorbis "$work/src/libvorbis"
autotools_lib opus --disable-doc --disable-extra-programs --disable-stack-protector
# Its build turns on the checked string functions, which are in libssp here.
sed -i 's/^Libs:.*/& -lssp/' "$prefix/lib/pkgconfig/opus.pc"
cmake_lib flac "$work/src/flac" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
  -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF -DBUILD_CXXLIBS=OFF
autotools_lib mpg123 --disable-components --enable-libmpg123 --with-cpu=generic
autotools_lib lame --disable-frontend --disable-gtktest --disable-decoder
cmake_lib libsndfile "$work/src/libsndfile" -DCMAKE_C_FLAGS=-DFLAC__NO_DLL -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=ON -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF

# espeak-ng: the library alone. Its voice data is the same on every system: the window's
# installer takes the host's (the espeak-ng-data package of the same version).
es=$work/src/espeak-ng
(cd "$es" && step espeak-ng.autogen ./autogen.sh &&
  step espeak-ng.configure ./configure --host=$host --disable-shared --enable-static --without-async --without-mbrola \
    --without-sonic --without-pcaudiolib --without-speechplayer --without-klatt --prefix="$prefix")
step espeak-ng.build make -C "$es" -j"$jobs" src/libespeak-ng.la
cp "$es/src/.libs/libespeak-ng.a" "$prefix/lib/"
mkdir -p "$prefix/include/espeak-ng"
cp "$es"/src/include/espeak-ng/*.h "$prefix/include/espeak-ng/"
sed -i 's/__declspec(dllimport)//' "$prefix"/include/espeak-ng/*.h
pc espeak-ng 1.51 "-lespeak-ng"

# Static libraries: what each needs privately is what a program linking it needs.
for file in "$prefix"/lib/pkgconfig/*.pc; do
  awk '/^Libs.private:/ { libs = libs " " substr($0, 15); next }
       /^Requires.private:/ { requires = requires " " substr($0, 19); next }
       { lines[++n] = $0 }
       END {
         for (i = 1; i <= n; ++i) {
           if (lines[i] ~ /^Libs:/) lines[i] = lines[i] libs
           if (lines[i] ~ /^Requires:/) { lines[i] = lines[i] requires; requires = "" }
         }
         for (i = 1; i <= n; ++i) print lines[i]
         if (requires != "") print "Requires:" requires
       }' "$file" >"$file.static" && mv "$file.static" "$file"
done

# The build folder goes; after a failure it stays for its logs, until the next run.
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
