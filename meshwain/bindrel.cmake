# bindrel, the mesh optimizer: a library of its own behind the opt_ operations.
set(BINDREL_LIB_SOURCES bindrel_store.cpp bindrel_names.cpp bindrel_normals.cpp
    bindrel_bound.cpp bindrel_write.cpp)

add_library(bindrel STATIC ${BINDREL_LIB_SOURCES})
target_include_directories(bindrel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bindrel PUBLIC raysmith_common)

if(RAYSMITH_TESTS)
  # bindrel_probe: the optimizer driven by a script on standard input, built with the
  # allocation hook, so that RAYSMITH_FAIL_ALLOC=N makes its Nth allocation fail.
  add_executable(bindrel_probe tests/bindrel_probe.cpp ${CMAKE_SOURCE_DIR}/common/allochook.cpp)
  target_link_libraries(bindrel_probe PRIVATE bindrel)
  set_target_properties(bindrel_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endif()

raysmith_test(bindrel_tests
  SOURCES tests/bindrel_test_util.cpp tests/bindrel_store_test.cpp tests/bindrel_write_test.cpp
          tests/bindrel_bound_test.cpp tests/bindrel_ellipsoid_test.cpp tests/bindrel_normals_test.cpp
          tests/bindrel_fail_test.cpp tests/bindrel_smooth_corpus_test.cpp
  LIBS bindrel raysmith_testsupport)
if(TARGET bindrel_tests)
  add_dependencies(bindrel_tests bindrel_probe)
  target_include_directories(bindrel_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(bindrel_tests PRIVATE BINDREL_PROBE="$<TARGET_FILE:bindrel_probe>")
endif()

raysmith_fuzz(fuzz_bindrel SOURCES bindrel_fuzz.cpp LIBS bindrel)

# bindrel_bench: the optimizer's own speed and memory figures (run by hand or by a bench
# script; not a test).
add_executable(bindrel_bench EXCLUDE_FROM_ALL tests/bindrel_bench.cpp)
target_include_directories(bindrel_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bindrel_bench PRIVATE bindrel)
set_target_properties(bindrel_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
