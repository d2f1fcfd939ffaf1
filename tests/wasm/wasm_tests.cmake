# The game's libraries without SDL and their unit and integration tests, built with em++ and run
# under node by CTest (the preset sets node as the emulator). GoogleTest itself is built here from
# Debian's sources, with the same compiler.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "CIRROLUX_WEB_TESTS builds with emscripten's toolchain: cmake --preset web-tests")
endif()

# The game reports failures by exceptions, which em++ leaves off unless asked. NODERAWFS gives the
# tests node's real file system, so temporary folders and files work as on the desktop. The module
# is compiled at once from its file: the loader's asynchronous way would fetch() it by its path,
# which node's fetch refuses. EXIT_RUNTIME makes the test's exit code node's.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                 -sWASM_ASYNC_COMPILATION=0)

include(cmake/googletest.cmake)

cirrolux_add_rule_folders()
add_subdirectory(web_ui)
add_subdirectory(tests)
