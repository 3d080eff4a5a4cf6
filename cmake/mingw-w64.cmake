# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, for
# std::thread); what it builds runs here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs carry their C++ and thread runtimes: nothing to install beside zrtool.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests, and the catalogue generator the build runs, go through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
# The Qt kit and the libraries built for Windows from Debian's sources
# (scripts/build-qt-windows.sh, scripts/build-libs-windows.sh): found as if installed in
# the cross toolchain; their pkg-config files alone, never the host's.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZR_QT_KIT ZR_WINDOWS_LIBS)
list(APPEND CMAKE_FIND_ROOT_PATH ${ZR_QT_KIT} ${ZR_WINDOWS_LIBS})
set(ENV{PKG_CONFIG_LIBDIR} ${ZR_WINDOWS_LIBS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
