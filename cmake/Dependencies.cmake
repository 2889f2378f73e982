# Native libraries beyond Qt, linked into morva_lib.
find_path(CGNS_INCLUDE_DIR cgnslib.h)
find_library(CGNS_LIBRARY NAMES cgns)
if(NOT CGNS_INCLUDE_DIR OR NOT CGNS_LIBRARY)
  message(FATAL_ERROR "The CGNS library (libcgns-dev) was not found")
endif()
target_include_directories(morva_lib SYSTEM PUBLIC ${CGNS_INCLUDE_DIR})
target_link_libraries(morva_lib PUBLIC ${CGNS_LIBRARY})
# The HDF5 library the CGNS library stores its files with (libhdf5-dev).
pkg_check_modules(MORVA_HDF5 REQUIRED IMPORTED_TARGET hdf5)
target_link_libraries(morva_lib PUBLIC PkgConfig::MORVA_HDF5)
# zlib, to inflate an HDF5 file's compressed chunks under a bound before
# HDF5 reads them.
find_package(ZLIB REQUIRED)
target_link_libraries(morva_lib PUBLIC ZLIB::ZLIB)

find_package(Qt5Keychain REQUIRED)
target_link_libraries(morva_lib PUBLIC ${QTKEYCHAIN_LIBRARIES})
target_include_directories(morva_lib SYSTEM PUBLIC ${QTKEYCHAIN_INCLUDE_DIRS})

pkg_check_modules(MORVA_NATIVE REQUIRED IMPORTED_TARGET
  libssh libavformat libavcodec libavutil libswscale)
target_link_libraries(morva_lib PUBLIC PkgConfig::MORVA_NATIVE)
