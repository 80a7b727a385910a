# The game and app libraries, the same for the desktop and the browser builds (each defines
# vp_engine for its platform first).
# The game itself.
file(GLOB_RECURSE VP_GAME_SRC CONFIGURE_DEPENDS game/*.cpp)
add_library(vp_game STATIC ${VP_GAME_SRC})
target_compile_options(vp_game PRIVATE ${VP_WARNINGS})
target_precompile_headers(vp_game PRIVATE ${VP_PCH})
target_compile_definitions(vp_game PUBLIC VP_SAVE_KEY=${VP_SAVE_KEY})
target_link_libraries(vp_game PUBLIC vp_engine)

# Entry points and the script runner.
file(GLOB VP_APP_SRC CONFIGURE_DEPENDS app/*.cpp app/autoplay/*.cpp)
list(FILTER VP_APP_SRC EXCLUDE REGEX ".*/main\\.cpp$")
add_library(vp_app STATIC ${VP_APP_SRC})
target_compile_options(vp_app PRIVATE ${VP_WARNINGS})
target_link_libraries(vp_app PUBLIC vp_game)
