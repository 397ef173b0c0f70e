# talix_add_test(NAME name SOURCES ... LIBS ...)
# One GoogleTest executable per test folder, run through CTest headless, so CI and a
# person with a display run the same suite.
function(talix_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} talix_test_support GTest::gtest)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 600)
endfunction()

# talix_add_server_run(NAME test TARGET binary)
# Runs a test binary once more with its database on the shared server: a PostgreSQL
# server the binary starts for itself (TALIX_TEST_ENGINE=server).
function(talix_add_server_run)
  cmake_parse_arguments(T "" "NAME;TARGET" "" ${ARGN})
  add_test(NAME ${T_NAME} COMMAND ${T_TARGET})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;TALIX_TEST_ENGINE=server"
    TIMEOUT 600)
endfunction()
