# Warnings are on for our own targets; generated Qt sources stay quiet through SYSTEM includes.
# clang (the fuzz preset) has no -Wshadow=local; its -Wshadow is the nearest.
function(veltora_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
  endif()
endfunction()
