# Cross-building for x86_64 Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix: the
# posix thread model, which std::thread and std::jthread need).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# KOLVO_MINGW_DEPS names the folder where scripts/windows/deps.sh installed expat and Brotli
# for Windows (build/windows/deps/prefix by default); it is searched before mingw's own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT KOLVO_MINGW_DEPS)
  get_filename_component(KOLVO_MINGW_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows/deps/prefix" ABSOLUTE)
endif()
set(KOLVO_MINGW_DEPS "${KOLVO_MINGW_DEPS}" CACHE PATH "expat and Brotli built for Windows")
set(CMAKE_FIND_ROOT_PATH "${KOLVO_MINGW_DEPS}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the Windows libraries' .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${KOLVO_MINGW_DEPS}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ENV{PKG_CONFIG_PATH} "")

# scripts/windows/deps.sh builds expat as a static library, whose header must not ask for a DLL.
set(CMAKE_C_FLAGS_INIT "-DXML_STATIC")
set(CMAKE_CXX_FLAGS_INIT "-DXML_STATIC")

# zlib's static library (libz-mingw-w64-dev), not its DLL's import library, for the same reason.
set(ZLIB_USE_STATIC_LIBS ON)

# The program carries mingw's C++ runtime: it runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests run under Wine (ctest, and gtest_discover_tests' listing of them).
find_program(KOLVO_WINE wine)
if(KOLVO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KOLVO_WINE}")
endif()
