# Shared helpers for the folders' CMakeLists.

# kovra_program_library(name folder) — one static library per program folder,
# made of every .cpp in it, linked against the layer.
function(kovra_program_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC win16 ${ARGN})
endfunction()

# kovra_add_tests(folder libraries...) — one GoogleTest executable per
# *_test.cpp in tests/<folder>, each test case registered with CTest.
function(kovra_add_tests folder)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp)
  foreach(test_source ${tests})
    get_filename_component(test_name ${test_source} NAME_WE)
    set(target ${folder}_${test_name})
    string(REPLACE "/" "_" target ${target})
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE ${ARGN} kovra_test_support GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(${target} PRIVATE KOVRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${target} TEST_PREFIX "${folder}/" DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120)
  endforeach()
endfunction()
