# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX-thread variant (Qt 6 needs std::thread). Used to build Qt itself
# (scripts/windows.sh) and, chained behind Qt's own toolchain file, the
# program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZOL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZOL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOL_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW sysroot (and the prefixes that
# callers add); programs that run during the build come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZOL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
