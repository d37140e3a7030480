# bindrel, the mesh optimizer: a library of its own behind the opt_ operations.
set(BINDREL_LIB_SOURCES bindrel_store.cpp bindrel_names.cpp bindrel_normals.cpp
    bindrel_bound.cpp bindrel_write.cpp)

add_library(bindrel STATIC ${BINDREL_LIB_SOURCES} memhook.cpp)
target_include_directories(bindrel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bindrel PUBLIC raysmith_common)
