# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which the
# C++ standard library's threads need). Libraries are looked up in the compiler's own root and in
# the folders listed in CMAKE_FIND_ROOT_PATH (the cross-built dependencies).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CIRROLUX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CIRROLUX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CIRROLUX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${CIRROLUX_MINGW}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CIRROLUX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
