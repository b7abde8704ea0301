# Under ThreadSanitizer: Qt is not built with the sanitizer, so it cannot see
# Qt's own locks. The tests' calls of Qt's mutexes and wait conditions, and the
# work handed over through Qt's event queues, are made visible
# (tests/support/tsan_qtsync.cpp); memory and thread calls made from
# inside Qt's libraries are not checked (ignore_noninstrumented_modules); what
# remains of hand-overs inside Qt itself is suppressed in tests/tsan.supp, each
# entry with its reason.
function(vantor_tsan_environment name)
  if(VANTOR_TSAN)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
                 "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp ignore_noninstrumented_modules=1 second_deadlock_stack=1 history_size=4")
  endif()
endfunction()

# vantor_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [X11])
#
# Builds a QtTest executable and registers it with ctest. Every run gets its own
# temporary HOME and XDG folders (see run-isolated.sh), so no test sees another's
# settings, caches or databases, and runs headless on the offscreen platform;
# with X11 on a virtual X server of its own instead (windows drawn with OpenGL).
function(vantor_add_test)
  cmake_parse_arguments(T "X11" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  if(VANTOR_TSAN)
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/tsan_qtsync.cpp)
    target_link_libraries(${T_NAME} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  if(T_X11)
    add_test(NAME ${T_NAME}
             COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
                     ${CMAKE_SOURCE_DIR}/cmake/run-isolated.sh $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "VANTOR_TEST_PLATFORM=xcb")
  else()
    add_test(NAME ${T_NAME}
             COMMAND ${CMAKE_SOURCE_DIR}/cmake/run-isolated.sh $<TARGET_FILE:${T_NAME}>)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
  vantor_tsan_environment(${T_NAME})
endfunction()

# vantor_add_test_cases(NAME <name> TARGET <test executable> CASES <functions...> [LABELS <labels...>])
#
# Registers a run of only the named test functions of a test executable, isolated
# like every test run: for builds that check a few cases under a sanitizer.
function(vantor_add_test_cases)
  cmake_parse_arguments(T "" "NAME;TARGET;TIMEOUT" "CASES;LABELS" ${ARGN})
  add_test(NAME ${T_NAME}
           COMMAND ${CMAKE_SOURCE_DIR}/cmake/run-isolated.sh $<TARGET_FILE:${T_TARGET}> ${T_CASES})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}" RUN_SERIAL TRUE)
  vantor_tsan_environment(${T_NAME})
endfunction()
