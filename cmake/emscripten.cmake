# The browser build: Debian's emscripten, through the toolchain file it ships
# (the emcmake equivalent), so that a preset can name it.
find_program(VELNOR_EMCC emcc REQUIRED)
get_filename_component(velnor_emcc_real "${VELNOR_EMCC}" REALPATH)
get_filename_component(velnor_emscripten_root "${velnor_emcc_real}" DIRECTORY)
set(velnor_emscripten_toolchain
    "${velnor_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${velnor_emscripten_toolchain}")
  # Debian puts emcc in /usr/bin and the rest under /usr/share/emscripten.
  set(velnor_emscripten_toolchain "/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake")
endif()
include("${velnor_emscripten_toolchain}")

# Debian's emscripten runs its JavaScript passes with the system's Node.js and
# finds their modules (acorn) in Debian's module folder. A Node.js from
# elsewhere does not look there, so name the folder for every emcc that CMake
# starts: the environment here covers configure-time checks, the launcher the
# link of a later `cmake --build` that runs without the preset's environment.
if(EXISTS "/usr/share/nodejs/acorn")
  set(ENV{NODE_PATH} "/usr/share/nodejs")
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
endif()
