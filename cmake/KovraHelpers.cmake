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
                         PROPERTIES TIMEOUT 120 ENVIRONMENT KOVRA_DISPLAY=headless)
  endforeach()
endfunction()

# kovra_add_resources(target rcfile) — compiles the resource script `rcfile`
# with kovra-rc at build time (again whenever the script, a file it includes
# or a bitmap, icon or cursor it names changes) and links the generated code
# into `target`. Each script is compiled once, into an object library that
# every target naming it shares (the program's own script serves the program,
# the dialog preview and a score of tests). The generated code registers the
# resources while the module starts, so `target` must be an executable or a
# shared library: a static library would drop the unreferenced registration.
function(kovra_add_resources target rcfile)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    message(FATAL_ERROR "kovra_add_resources: ${target} is a static library; add the resources to the executable or shared library")
  endif()
  get_filename_component(script ${rcfile} ABSOLUTE)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${script})
  string(MAKE_C_IDENTIFIER "rc_${relative}" library)
  if(NOT TARGET ${library})
    set(output ${CMAKE_BINARY_DIR}/resources/${library}.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND kovra-rc -I ${CMAKE_SOURCE_DIR}/platform/include --depfile ${output}.d -o ${output} ${script}
      DEPENDS kovra-rc ${script}
      DEPFILE ${output}.d
      COMMENT "Compiling resources ${relative}"
      VERBATIM)
    add_library(${library} OBJECT ${output})
    target_include_directories(${library} PRIVATE ${CMAKE_SOURCE_DIR}/platform/include)
  endif()
  target_link_libraries(${target} PRIVATE ${library})
endfunction()

# kovra_runpath(target folder) — the shared libraries of `target` are looked
# for in `folder`, relative to the file itself ("$ORIGIN/..."), in the build
# tree and installed alike, so a copy of the tree runs on its own.
function(kovra_runpath target folder)
  set_target_properties(${target} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${folder}")
endfunction()
