# Warnings are on for our own targets; generated Qt sources stay quiet through SYSTEM includes.
function(veltora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
endfunction()
