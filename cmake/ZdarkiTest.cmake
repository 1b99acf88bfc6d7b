# zdarki_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [OWN_MAIN] [ENV <VAR=value...>])
# Builds one GoogleTest executable and registers it with CTest. OWN_MAIN: the sources bring
# their own main() (the window tests start a QApplication first).
find_package(GTest REQUIRED)

function(zdarki_add_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest zdarki_warnings)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    ZDARKI_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZDARKI_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ZDARKI_UNITY_TESTS)
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(T_ENV)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()
