# meshwain, the translator program: command line, driver and 3D Studio ASCII reader,
# linked with the bindrel library. A second build of the same sources with the allocation
# hook switched on lets the tests make any allocation fail.

set(MESHWAIN_SOURCES meshwain.cpp asc_reader.cpp)

add_executable(meshwain ${MESHWAIN_SOURCES})
target_include_directories(meshwain PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(meshwain PRIVATE bindrel raysmith_common)
install(TARGETS meshwain)

# meshwain_failalloc: RAYSMITH_FAIL_ALLOC=N makes the Nth allocation fail.
raysmith_failalloc(meshwain)

# meshwain_failwrite: RAYSMITH_FAIL_WRITE=N makes the Nth write of its files fail.
raysmith_failwrite(meshwain)

raysmith_test(meshwain_tests
  SOURCES tests/meshwain_cli_test.cpp tests/meshwain_reader_test.cpp
          tests/meshwain_badinput_test.cpp tests/meshwain_structure_test.cpp
          tests/meshwain_failure_test.cpp tests/meshwain_threads_test.cpp
          tests/meshwain_test_util.cpp
  LIBS raysmith_testsupport)
if(TARGET meshwain_tests)
  add_dependencies(meshwain_tests meshwain meshwain_failalloc meshwain_failwrite)
  target_include_directories(meshwain_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
endif()

# The quick reading of vertex and face records against the general one.
raysmith_test(asc_records_tests SOURCES tests/asc_records_test.cpp asc_reader.cpp
  LIBS bindrel raysmith_common)
if(TARGET asc_records_tests)
  target_include_directories(asc_records_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()

# The byte-for-byte comparison of every mode over the corpus in tests/data/compare.
raysmith_test(meshwain_compare_tests SOURCES tests/meshwain_compare_test.cpp
  LIBS raysmith_testsupport)
if(TARGET meshwain_compare_tests)
  add_dependencies(meshwain_compare_tests meshwain bindrel_probe)
  target_compile_definitions(meshwain_compare_tests PRIVATE
    BINDREL_PROBE="$<TARGET_FILE:bindrel_probe>")
endif()

raysmith_fuzz(fuzz_meshwain
  SOURCES fuzz/fuzz_meshwain.cpp asc_reader.cpp
  LIBS bindrel raysmith_common)

raysmith_fuzz(fuzz_asc_records
  SOURCES fuzz/fuzz_asc_records.cpp asc_reader.cpp
  LIBS bindrel raysmith_common)
