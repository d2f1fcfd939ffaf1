# The browser's sound device and music player, for the page's build (platform/web): they need
# emscripten, and the page's audio script (web/audio.js) beside them at run time.
add_library(cirrolux_web_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/web_sound.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/web_music.cpp)
target_link_libraries(cirrolux_web_sound PUBLIC cirrolux_platform)
cirrolux_strict(cirrolux_web_sound)
