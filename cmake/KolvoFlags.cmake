# Every compiler flag of the project is decided here.

add_library(kolvo_warnings INTERFACE)
if(MSVC)
  target_compile_options(kolvo_warnings INTERFACE /W4 $<$<BOOL:${KOLVO_WERROR}>:/WX>)
else()
  target_compile_options(kolvo_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    $<$<BOOL:${KOLVO_WERROR}>:-Werror>)
endif()

# The flags of Debian's own packages (dpkg-buildflags with hardening=+all): a stack
# protector, checked C library calls where the build optimises (they need it), read-only
# relocations bound at start. The sanitizers and the fuzzer bring their own checks.
if(KOLVO_HARDENING AND NOT KOLVO_SANITIZE AND NOT KOLVO_FUZZ AND NOT MSVC)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  if(WIN32)
    # a Windows program's counterparts: loaded at a random address, its data not executable
    # and mingw's checks (stack protector, checked calls) come from its libssp
    add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
  else()
    add_link_options(-Wl,-z,relro -Wl,-z,now)
  endif()
endif()

if(KOLVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_definitions(KOLVO_SANITIZE=1)
endif()

if(KOLVO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KOLVO_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
