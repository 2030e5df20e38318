# Helpers so that a new folder is a few lines of CMake.

# Flags of every project target. The same float results in release and test builds: no contraction,
# no fast-math, no -march=native.
function(nightbar_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -ffp-contract=off)
  # g++ 12 misreports -Wrestrict at -O3 inside libstdc++'s inlined string code (`"$" + a returned string`,
  # a one-letter literal assigned to a string). Only such a build drops it; -O2 and sanitized builds keep it.
  string(FIND " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} " " -O3 " release_o3)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND
     NOT release_o3 EQUAL -1)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  # The clang build exists for the fuzzers; an animator's Update(dt) beside the lifecycle Update() is meant.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
endfunction()

if(NIGHTBAR_SANITIZE)
  add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all)
  # Compressed debug sections: the sanitized test programs are several GB per build tree otherwise.
  add_link_options(-fsanitize=address,undefined -Wl,--compress-debug-sections=zlib)
endif()

# nightbar_library(<target> <folder> DEPS ...): one static library of the .cpp files directly in <folder>.
# The include root is the repository root ("engine/core/world.h").
function(nightbar_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// ${folder} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  nightbar_flags(${target})
endfunction()

# nightbar_tests(<folder> DEPS ...): one GoogleTest executable of tests/<folder>/*.cpp, named after the
# folder ("framework/core" -> framework_core_tests), its tests labelled "framework" and "framework-core".
function(nightbar_tests folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  string(REPLACE "/" "_" target_base ${folder})
  # Tests carry the whole folder's label ("engine-math") and, through their directory, its first part
  # ("engine"), so one label runs a module and the other the whole engine.
  string(REPLACE "/" "-" label ${folder})
  string(REPLACE "_" "-" label ${label})
  string(REGEX REPLACE "/.*" "" top ${folder})
  if(NOT top STREQUAL label)
    set_property(DIRECTORY APPEND PROPERTY LABELS ${top})
  endif()
  set(target ${target_base}_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  nightbar_flags(${target})
  target_compile_definitions(${target} PRIVATE NIGHTBAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
endfunction()
