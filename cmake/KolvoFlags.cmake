# Every compiler flag of the project is decided here.

add_library(kolvo_warnings INTERFACE)
if(MSVC)
  target_compile_options(kolvo_warnings INTERFACE /W4 $<$<BOOL:${KOLVO_WERROR}>:/WX>)
else()
  target_compile_options(kolvo_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    $<$<BOOL:${KOLVO_WERROR}>:-Werror>)
endif()

if(KOLVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(KOLVO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KOLVO_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
