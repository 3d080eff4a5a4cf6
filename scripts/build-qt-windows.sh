#!/usr/bin/env bash
# Builds the Qt kit for 64-bit Windows (MinGW-w64) from Debian's source packages of the
# host's Qt: qtbase, qtshadertools, qtserialport and qtmultimedia, installed into the
# user's cache and kept there. Prints the kit's folder (the CMAKE_PREFIX_PATH of the
# Windows build) on its last line.
#   bash scripts/build-qt-windows.sh
# The kit is rebuilt only when this script, what it uses of the project, the host's Qt or
# the cross compiler changes; it takes about 30 CPU-minutes (16 minutes on 2 cores) and
# 2 GB of disk while it builds.
# The sources come through apt-get source (scripts/debian-sources.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows

source scripts/debian-sources.sh
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
windows_kit qt-windows "$0" scripts/debian-sources.sh cmake/mingw-w64.cmake <(echo "$host_qt")
modules=(qt6-base qt6-shadertools qt6-serialport qt6-multimedia)
debian_sources "$work/src" "${modules[@]}"
# The host's moc, rcc and uic make the kit's code: the same Qt version, or nothing.
for m in "${modules[@]}"; do
  case $(ls "$work/src/${m}_"*.dsc) in
    *_"${host_qt%%[+-]*}"[+-]*) ;;
    *) echo "$m's sources are not of Qt ${host_qt%%[+-]*}"; exit 1 ;;
  esac
done

# The kit's own toolchain file: it stays valid wherever the repository is.
mkdir -p "$kit"
windows_toolchain "$kit/mingw-w64.cmake"

host_cmake=/usr/lib/$(gcc -dumpmachine)/cmake
jobs=$(nproc)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake"
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)

# qtbase: what the program uses, with Qt's own copies of the image, font and text libraries
# (Debian's cross toolchain has none of them). PrintSupport needs Gui's DirectWrite engine
# (direct2d); the multimedia plugin needs Concurrent.
cmake -S "$work/src/qt6-base" -B "$work/build/qt6-base" "${common[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$kit/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$kit" \
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_openssl=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_pkg_config=OFF -DFEATURE_direct2d=ON -DFEATURE_concurrent=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_system_md4c=OFF >"$work/qt6-base.configure.log" 2>&1 ||
  { tail -40 "$work/qt6-base.configure.log"; exit 1; }
cmake --build "$work/build/qt6-base" --parallel "$jobs" >"$work/qt6-base.build.log" 2>&1 ||
  { grep -m20 -B5 "error" "$work/qt6-base.build.log"; exit 1; }
cmake --install "$work/build/qt6-base" >/dev/null

# Media Foundation's libraries are lower case in the cross toolchain, and qtmultimedia
# includes some of its headers (and one of Qt's) in Windows' spelling.
mingw=/usr/x86_64-w64-mingw32
aliases=$work/include-aliases
mkdir -p "$aliases"
for header in Mferror.h Mfidl.h Mfreadwrite.h Wmcodecdsp.h Dbt.h InitGuid.h Functiondiscoverykeys_devpkey.h; do
  ln -sf "$mingw/include/${header,,}" "$aliases/$header"
done
ln -sf "$kit/include/QtCore/qurl.h" "$aliases/QUrl.h"
wmf=()
for lib in MF MFUUID MFPLAT MFCORE PROPSYS; do wmf+=(-DWMF_${lib}_LIBRARY="$mingw/lib/lib${lib,,}.a"); done

for m in qt6-shadertools qt6-serialport qt6-multimedia; do
  extra=()
  [ "$m" = qt6-multimedia ] && extra=("${wmf[@]}" -DFEATURE_spatialaudio=OFF -DCMAKE_CXX_FLAGS="-I$aliases")
  cmake -S "$work/src/$m" -B "$work/build/$m" "${common[@]}" "${extra[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
    >"$work/$m.configure.log" 2>&1 || { tail -40 "$work/$m.configure.log"; exit 1; }
  cmake --build "$work/build/$m" --parallel "$jobs" >"$work/$m.build.log" 2>&1 ||
    { grep -m20 -B5 "error" "$work/$m.build.log"; exit 1; }
  cmake --install "$work/build/$m" >/dev/null
done

# Qt's libraries use the cross compiler's C++, GCC and thread runtimes: beside them, so
# that the kit's bin folder is all a program of it needs.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$runtime/libstdc++-6.dll" "$runtime/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$kit/bin/"

# Qt's own words in Russian: the host's, of the same version.
mkdir -p "$kit/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$kit/translations/"

# The build folder goes; after a failure it stays for its logs, until the next run.
rm -rf "$work"
touch "$kit/.complete"
echo "$kit"
