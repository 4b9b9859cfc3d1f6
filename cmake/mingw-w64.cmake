# Cross-compiling the Windows deliverables with Debian's MinGW-w64, for the processor that the
# including toolchain file sets. The tests run the .exe files under the Wine wrapper it names, in
# a Wine prefix of this build tree.
#
# The win32 threads flavour of the compilers, not the posix one: NUMO starts no thread, and the
# posix flavour links the static winpthread runtime, which imports GetTickCount64 (Vista and
# later) from KERNEL32, so that the programs would not even load on Windows XP. The win32 flavour
# imports only what XP has (scripts/check-pe-imports.sh checks every import against a reviewed
# list).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The oldest Windows each processor's programs start on: XP (5.1) for 32-bit, XP x64 and Server
# 2003 (5.2) for 64-bit. The loader refuses a program whose PE header asks for a later version
# (binutils writes 6.0 by default); _WIN32_WINNT keeps the headers from offering later functions.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(numo_windows_version 5.1)
    set(numo_windows_winnt 0x0501)
else()
    set(numo_windows_version 5.2)
    set(numo_windows_winnt 0x0502)
endif()
string(REPLACE "." ";" numo_windows_version_parts ${numo_windows_version})
list(GET numo_windows_version_parts 0 numo_windows_major)
list(GET numo_windows_version_parts 1 numo_windows_minor)
set(numo_windows_pe_version
    "-Wl,--major-subsystem-version,${numo_windows_major},--minor-subsystem-version,${numo_windows_minor},--major-os-version,${numo_windows_major},--minor-os-version,${numo_windows_minor}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${numo_windows_pe_version}")
set(CMAKE_C_FLAGS_INIT "-D_WIN32_WINNT=${numo_windows_winnt}")
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=${numo_windows_winnt}")

# Wine keeps its state (the prefix) and its server per prefix: one prefix per build tree and
# processor, so that test runs of different trees never share or stop each other's server.
set(numo_wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
