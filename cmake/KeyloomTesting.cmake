find_package(GTest REQUIRED)
include(GoogleTest)

# keyloom_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [LABELS <labels...>] [GUI])
# One place for how a test is built, labelled and run. GUI tests run offscreen.
# Every GoogleTest case becomes its own ctest entry, named <name>.<Suite>.<Case>.
# The cases are listed when ctest starts (not at build time), so a slow start
# under the sanitizers neither fails the build nor hits the listing timeout.
function(keyloom_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} keyloom_test_support GTest::gtest)
  if(NOT T_GUI)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    KEYLOOM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KEYLOOM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(${T_NAME} keyloom_data)
  gtest_discover_tests(${T_NAME}
    TEST_PREFIX "${T_NAME}."
    TEST_LIST ${T_NAME}_CASES
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)
  # Labels and environment are set once the cases are known: the discovery's
  # own PROPERTIES would split a list of labels such as "core;slow".
  set(properties "LABELS \"${T_LABELS}\"")
  if(T_GUI)
    string(APPEND properties " ENVIRONMENT \"QT_QPA_PLATFORM=offscreen\"")
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake)
  file(WRITE ${include_file}
    "if(${T_NAME}_CASES)\n"
    "  set_tests_properties(\${${T_NAME}_CASES} PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Every .cpp of a test folder becomes part of one test executable.
function(keyloom_add_test_folder NAME FOLDER)
  cmake_parse_arguments(T "GUI" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${FOLDER}/*.cpp)
  if(sources)
    if(T_GUI)
      keyloom_add_test(NAME ${NAME} SOURCES ${sources} LIBS ${T_LIBS} LABELS ${T_LABELS} GUI)
    else()
      keyloom_add_test(NAME ${NAME} SOURCES ${sources} LIBS ${T_LIBS} LABELS ${T_LABELS})
    endif()
  endif()
endfunction()
