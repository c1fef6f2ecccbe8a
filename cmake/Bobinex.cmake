# Helpers shared by every folder's CMakeLists.txt.
#
#   bobx_platform_library(NAME src...)   a platform stand-in (UTF-8 literals)
#   bobx_subsystem_library(NAME src...)  program code: string literals are CP1252 bytes
#   bobx_test(NAME SOURCES src... LIBS lib... [CP1252] [GUI])
#   bobx_benchmark(NAME SOURCES src... LIBS lib... [CP1252])
#   bobx_display_test(NAME SCRIPT file.sh [ARGS arg...] TIMEOUT s [SKIP_RETURN_CODE n])
#
# Includes are written from the repository root: #include "platform/recnet/database.h".

get_filename_component(BOBX_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(BOBX_CP1252_FLAGS -fexec-charset=CP1252 -finput-charset=UTF-8)

function(bobx_common_options target)
  target_include_directories(${target} PUBLIC ${BOBX_SOURCE_ROOT})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

function(bobx_platform_library name)
  add_library(${name} STATIC ${ARGN})
  bobx_common_options(${name})
endfunction()

function(bobx_subsystem_library name)
  add_library(${name} STATIC ${ARGN})
  bobx_common_options(${name})
  target_compile_options(${name} PRIVATE ${BOBX_CP1252_FLAGS})
endfunction()

# Tests run headless: windows go to Qt's offscreen platform with a fixed font.
function(bobx_test name)
  cmake_parse_arguments(T "CP1252;GUI" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  bobx_common_options(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  if(T_CP1252)
    target_compile_options(${name} PRIVATE ${BOBX_CP1252_FLAGS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Each test program gets a configuration folder of its own, so that nothing a desktop
  # or another test left in ~/.config (Qt's last visited folder, a profile) reaches it.
  set(config_home ${CMAKE_BINARY_DIR}/test-config/${name})
  file(MAKE_DIRECTORY ${config_home})
  set(env "QT_QPA_PLATFORM=offscreen" "BOBX_TEST_FIXTURES=${BOBX_SOURCE_ROOT}/tests/fixtures"
          "BOBX_SOURCE_ROOT=${BOBX_SOURCE_ROOT}" "BOBX_BINARY_ROOT=${CMAKE_BINARY_DIR}"
          "XDG_CONFIG_HOME=${config_home}")
  # One CTest test per executable: the test's environment is a list, which
  # set_tests_properties takes as it is.
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

# A test that drives real windows: SCRIPT (in the calling folder) run by bash on a virtual
# display of its own, with ARGS. Such tests run one at a time, since two xvfb-run -a
# started together can pick the same display. The server keeps running as it is when its
# last client leaves (-noreset): a test starts one program after another, and a server
# resetting between two of them now and then refuses the next one's connection.
function(bobx_display_test name)
  cmake_parse_arguments(D "" "SCRIPT;TIMEOUT;SKIP_RETURN_CODE" "ARGS" ${ARGN})
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 1024x768x24 -noreset"
            bash ${CMAKE_CURRENT_SOURCE_DIR}/${D_SCRIPT} ${D_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${D_TIMEOUT} RESOURCE_LOCK xvfb)
  if(DEFINED D_SKIP_RETURN_CODE)
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${D_SKIP_RETURN_CODE})
  endif()
endfunction()

# Benchmarks compare our code with a baseline measured in the same run:
# name them Group/ours and Group/baseline; scripts/bench.sh prints the ratios.
function(bobx_benchmark name)
  cmake_parse_arguments(B "CP1252" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  bobx_common_options(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(B_CP1252)
    target_compile_options(${name} PRIVATE ${BOBX_CP1252_FLAGS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
