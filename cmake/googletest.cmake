# GoogleTest built from Debian's sources with the build's own compiler (em++, mingw-w64), for the
# test programs of a cross build. It gives the targets GTest::gtest and GTest::gmock, as
# find_package does on the desktop.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gmock)
  target_compile_options(${library} PRIVATE -Wno-error)
endforeach()
enable_testing()
include(GoogleTest)
