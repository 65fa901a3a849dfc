# veltora_add_test(name SOURCES ... [LIBS ...] [LABELS ...] [WRAPPER script])
# Builds a QtTest executable linked with the library and registers it with CTest on the
# offscreen platform, each with a data folder of its own (kept attempts of one test never reach
# another); with WRAPPER, CTest runs it through that script (e.g. with_keyring.sh).
function(veltora_add_test name)
  cmake_parse_arguments(ARG "" "WRAPPER" "SOURCES;LIBS;LABELS" ${ARGN})
  qt_add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE veltora_qml Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  veltora_warnings(${name})
  if(ARG_WRAPPER)
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}"
    LABELS "${ARG_LABELS}"
    TIMEOUT 300)
endfunction()
