# The Windows build, cross-built with mingw-w64 (cmake --preset windows, scripts/windows.sh): the
# game folder build/windows when the cross-built libraries are given (CIRROLUX_WINDOWS_DEPS), and
# the test programs without SDL, run under wine by CTest (the preset sets the emulator).
set(CIRROLUX_WINDOWS_DEPS "" CACHE PATH "The cross-built SDL2 and libopenmpt (scripts/windows-deps.sh)")
set(CIRROLUX_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/build/windows CACHE PATH "The game folder")

# The compiler's own runtime (libgcc, libstdc++ and winpthread, the threads under it) goes inside
# every program and library: the folder needs no DLL of the compiler. SDL's DLLs are linked
# through their import libraries, named by full path.
add_link_options(-static)
# A player's folder carries no symbols.
add_link_options($<$<CONFIG:Release>:-s>)

if(CIRROLUX_TESTS)
  include(cmake/googletest.cmake)
endif()

if(CIRROLUX_WINDOWS_DEPS)
  # The cross-built libraries, found through their pkg-config files as on Linux. They were built in
  # a folder of their own and then moved into the cache: their prefix is where the files are now.
  set(ENV{PKG_CONFIG_LIBDIR} ${CIRROLUX_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(PKG_CONFIG_ARGN --define-prefix)
  list(APPEND CMAKE_FIND_ROOT_PATH ${CIRROLUX_WINDOWS_DEPS})
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
  # The data files, the splash picture and the window's icon, drawn by the native build's tools.
  set(CIRROLUX_ASSET_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
      "The native build whose tools made the data files (game/) and the pictures")
  set(CIRROLUX_GAME_DIR ${CIRROLUX_WINDOWS_DIR})
  file(MAKE_DIRECTORY ${CIRROLUX_GAME_DIR})
  add_library(cirrolux_splash STATIC ${CIRROLUX_ASSET_DIR}/tools/art/splash_picture.cpp)
  target_include_directories(cirrolux_splash PUBLIC ${PROJECT_SOURCE_DIR})
  add_library(cirrolux_window_icon STATIC ${CIRROLUX_ASSET_DIR}/tools/art/window_icon_picture.cpp)
  target_include_directories(cirrolux_window_icon PUBLIC ${PROJECT_SOURCE_DIR})
endif()

cirrolux_add_rule_folders()
# The page's settings rules, plain C++, for their tests under wine.
add_subdirectory(web_ui)
if(CIRROLUX_WINDOWS_DEPS)
  add_subdirectory(ui)
  add_subdirectory(app)
  # libopenmpt is linked in whole, with the system libraries it calls; the .def file exports only
  # the entry point.
  target_link_libraries(cirrolux_music_library PRIVATE ole32 rpcrt4)
  target_sources(cirrolux_music_library PRIVATE ${PROJECT_SOURCE_DIR}/platform/music/music_library.def)
  # A game without a console window, with its icon, version information and manifest.
  set(CIRROLUX_ICON_FILE ${CIRROLUX_ASSET_DIR}/icons/icon.ico)
  configure_file(${PROJECT_SOURCE_DIR}/app/cirrolux.rc.in ${CMAKE_BINARY_DIR}/cirrolux.rc @ONLY)
  target_sources(cirrolux PRIVATE ${CMAKE_BINARY_DIR}/cirrolux.rc)
  target_link_options(cirrolux PRIVATE -mwindows)
  # The game folder: SDL's DLLs and the data files beside the executable.
  # SDL's DLLs without their symbols, as the game's own.
  set(sdl_dlls)
  foreach(name SDL2.dll SDL2_mixer.dll SDL2_image.dll)
    add_custom_command(OUTPUT ${CIRROLUX_GAME_DIR}/${name}
      COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${CIRROLUX_GAME_DIR}/${name}
              ${CIRROLUX_WINDOWS_DEPS}/bin/${name}
      DEPENDS ${CIRROLUX_WINDOWS_DEPS}/bin/${name} VERBATIM)
    list(APPEND sdl_dlls ${CIRROLUX_GAME_DIR}/${name})
  endforeach()
  add_custom_target(cirrolux_sdl_dlls ALL DEPENDS ${sdl_dlls})
  foreach(file data.dxg data.dxw music.xm)
    configure_file(${CIRROLUX_ASSET_DIR}/game/${file} ${CIRROLUX_GAME_DIR} COPYONLY)
  endforeach()
endif()
if(CIRROLUX_TESTS)
  add_subdirectory(tests)
endif()
