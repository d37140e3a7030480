# Helpers every folder uses to declare its tests and fuzz targets.

# raysmith_test(NAME SOURCES... LIBS libs...): a GoogleTest binary run through ctest.
# Tests run with the build's bin/ folder in RAYSMITH_BIN and the source folder in
# RAYSMITH_SOURCE_DIR, so they can start programs and find their data.
function(raysmith_test name)
  if(NOT RAYSMITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    RAYSMITH_BIN="${CMAKE_BINARY_DIR}/bin"
    RAYSMITH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    RAYSMITH_FONT_DIR="${RAYSMITH_FONT_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "RAYSMITH_BIN=${CMAKE_BINARY_DIR}/bin")
endfunction()

# raysmith_fuzz(NAME SOURCES... LIBS libs...): a libFuzzer target, built only in fuzz builds.
# Its binary is fuzz/NAME in the build folder; make fuzz runs every one of them.
function(raysmith_fuzz name)
  if(NOT RAYSMITH_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  # A target reads the headers of the folder that declares it, as the folder's program does.
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# raysmith_hooked_build(TARGET SUFFIX HOOK): a second build of the program TARGET, named
# TARGET_SUFFIX, with the hook source HOOK of common/ compiled in. Test builds only; call it
# in the folder that declares TARGET.
function(raysmith_hooked_build target suffix hook)
  if(NOT RAYSMITH_TESTS)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
  get_target_property(defs ${target} COMPILE_DEFINITIONS)
  add_executable(${target}_${suffix} ${sources} ${CMAKE_SOURCE_DIR}/common/${hook})
  if(libs)
    target_link_libraries(${target}_${suffix} PRIVATE ${libs})
  endif()
  if(dirs)
    target_include_directories(${target}_${suffix} PRIVATE ${dirs})
  endif()
  if(defs)
    target_compile_definitions(${target}_${suffix} PRIVATE ${defs})
  endif()
endfunction()

# raysmith_failwrite(TARGET): TARGET_failwrite, with the write-failure hook
# (common/writehook.cpp): RAYSMITH_FAIL_WRITE=N makes its Nth write, close or rename of an
# output file fail.
function(raysmith_failwrite target)
  raysmith_hooked_build(${target} failwrite writehook.cpp)
endfunction()

# raysmith_failalloc(TARGET): TARGET_failalloc, with the allocation-failure hook
# (common/allochook.cpp): RAYSMITH_FAIL_ALLOC=N or PURPOSE:N makes an allocation fail.
function(raysmith_failalloc target)
  raysmith_hooked_build(${target} failalloc allochook.cpp)
endfunction()
