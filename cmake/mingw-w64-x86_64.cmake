# Cross-builds the Win32 program on Linux with mingw-w64 (Debian's
# g++-mingw-w64-x86-64-posix: the posix thread model gives std::thread and
# std::this_thread::sleep_for). Tests and benchmarks run under Wine through
# scripts/wine-run, CMake's cross-compiling emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELNOR_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${VELNOR_MINGW_PREFIX}-gcc-posix ${VELNOR_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${VELNOR_MINGW_PREFIX}-g++-posix ${VELNOR_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VELNOR_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${VELNOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe per program: no libstdc++, libgcc or winpthread DLLs
# to ship next to it or to find on Wine's path.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

get_filename_component(VELNOR_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VELNOR_SOURCE_ROOT}/scripts/wine-run")
