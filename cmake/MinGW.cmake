# Toolchain: 64-bit Windows from Debian. `scripts/setup tests` installs the compiler and builds the image codecs.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH vispel_root)
set(CMAKE_CROSSCOMPILING_EMULATOR "${vispel_root}/scripts/wine")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${vispel_root}/.deps/windows")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# A plug-in may import nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT -s)
set(ZLIB_USE_STATIC_LIBS ON)
