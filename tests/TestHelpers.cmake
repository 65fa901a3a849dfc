# veltora_add_test(name SOURCES ... [LIBS ...] [LABELS ...] [WRAPPER script] [LOOKS look ...])
# Builds a QtTest executable linked with the library and registers it with CTest on the
# offscreen platform, each with a data folder of its own (kept attempts of one test never reach
# another); with WRAPPER, CTest runs it through that script (e.g. with_keyring.sh). Each of LOOKS
# (gallery tests: "dark-200", see tests/support/gallery.h) registers one more run, <name>_<look>,
# drawing the pages in that look.
function(veltora_add_test name)
  cmake_parse_arguments(ARG "" "WRAPPER" "SOURCES;LIBS;LABELS;LOOKS" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE veltora_qml Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  veltora_warnings(${name})
  # One run as drawn by default, then one per look.
  foreach(look "" ${ARG_LOOKS})
    string(REPLACE "-" "" suffix "${look}")
    set(run "${name}")
    if(look)
      set(run "${name}_${suffix}")
    endif()
    if(ARG_WRAPPER)
      add_test(NAME ${run} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
    else()
      add_test(NAME ${run} COMMAND ${name})
    endif()
    set_tests_properties(${run} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${run};VELTORA_GALLERY_LOOK=${look}"
      LABELS "${ARG_LABELS}"
      TIMEOUT 300)
  endforeach()
endfunction()
