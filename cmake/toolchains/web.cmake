# Compiles for the browser with Debian's Emscripten. Run through `emcmake cmake`, which
# keeps this file when it is named with -DCMAKE_TOOLCHAIN_FILE.
find_program(MORBELA_EMCC emcc REQUIRED)
file(REAL_PATH "${MORBELA_EMCC}" emcc_real)
get_filename_component(emscripten_root "${emcc_real}" DIRECTORY)
include("${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# Besides Emscripten's own sysroot, find the libraries that tools/thirdparty built.
# Emscripten's ports are never used: every library comes from there.
set(MORBELA_THIRDPARTY_PREFIX "" CACHE PATH "Prefix of the cross-built third-party libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORBELA_THIRDPARTY_PREFIX)
list(PREPEND CMAKE_FIND_ROOT_PATH ${MORBELA_THIRDPARTY_PREFIX})
