# Shared build settings for every target of the project.
add_library(tess_warnings INTERFACE)
target_compile_options(tess_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(TESSALORAN_WERROR)
  target_compile_options(tess_warnings INTERFACE -Werror)
endif()

# Helpers shared by tests, benchmarks and fuzzers, included as
# "support/file.h" from tests/.
add_library(tess_test_support INTERFACE)
target_include_directories(tess_test_support INTERFACE ${PROJECT_SOURCE_DIR}/tests)

# The libraries a file conversion spends its time in (number texts, fields,
# records, the readers and writers) are built at -O3 in the default build: it
# inlines and unrolls their many small loops (2-4 % less CPU per round trip).
# Their arithmetic is plain IEEE either way (no fast-math; no FMA on the
# baseline x86-64). The datum transformation (tess_geo) stays at -O2: there
# -O3 pairs the x and y formulas differently, which changes which NaN an
# infinite position gives.
set(TESS_HOT_LIBRARIES tess_text tess_data tess_formats tess_proatlas tess_app)

# tess_library(NAME SOURCES ... DEPS ...): a static library of the core whose
# headers are included as "folder/file.h" from src/.
function(tess_library name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${T_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${T_DEPS} PRIVATE tess_warnings)
  if(name IN_LIST TESS_HOT_LIBRARIES AND NOT TESSALORAN_FUZZ)
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O3>)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 at -O3 warns of overlapping copies inside std::string's own
      # replace: a false alarm of its inlining (GCC bug 105329), not of this code.
      target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Wno-restrict>)
    endif()
  endif()
endfunction()

# tess_test(NAME SOURCES ... DEPS ... LABELS ... [SERIAL] [TIMEOUT s]): one GoogleTest
# program registered as one ctest test (so labels and serial runs apply to it whole).
function(tess_test name)
  cmake_parse_arguments(T "SERIAL" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main tess_warnings tess_test_support)
  target_compile_definitions(${name} PRIVATE
    TESS_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TESS_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
  if(T_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# With TESSALORAN_FUZZ every library is built with coverage counters and the
# address and undefined-behaviour checks, so the fuzzers see into the core.
if(TESSALORAN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tess_fuzz(NAME SOURCES ... DEPS ...): one libFuzzer program, written to
# <build>/fuzz/NAME. Seed inputs, when the folder has any, live in its corpus/
# subfolder; scripts/fuzz finds them through <build>/fuzz/NAME.seeds.
function(tess_fuzz name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} tess_warnings tess_test_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  set(seeds "")
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/fuzz/${name}.seeds "${seeds}\n")
endfunction()
