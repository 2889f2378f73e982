# The shared test doubles and file writers (tests/support), linked by the
# tests and by the fuzz seed writer.
if(NOT TARGET morva_test_support)
  find_package(GTest REQUIRED)
  find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
  set(support_dir ${CMAKE_SOURCE_DIR}/tests/support)
  file(GLOB_RECURSE SUPPORT_SOURCES CONFIGURE_DEPENDS ${support_dir}/*.cpp ${support_dir}/*.h)
  add_library(morva_test_support STATIC ${SUPPORT_SOURCES})
  list(JOIN SUPPORT_SOURCES "\n" support_source_list)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/morva_test_support_sources.txt CONTENT "${support_source_list}\n")
  set_target_properties(morva_test_support PROPERTIES
    AUTOGEN_TARGET_DEPENDS ${CMAKE_BINARY_DIR}/morva_test_support_sources.txt)
  target_include_directories(morva_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(morva_test_support PUBLIC morva_lib GTest::gtest GTest::gmock Qt5::Test)
  # The folder of the tests' stand-in HDF5 plugin (tests/CMakeLists.txt).
  target_compile_definitions(morva_test_support PRIVATE
    MORVA_TEST_HDF5_PLUGIN_DIR="${CMAKE_BINARY_DIR}/tests/hdf5-plugins")
endif()
