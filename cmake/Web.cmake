# The browser build (preset `web`): the same engine, game and app sources compiled with
# emscripten against the libraries scripts/setup-web.sh built into VP_WEB_DEPS. The output is
# the page folder build/web/page: our page, voxpaint.js + .wasm, the data package and the
# service worker. The data folder and resources come from a desktop build tree, whose content
# tools (voxtool, sfxsynth) must run on the host.
set(VP_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
set(VP_WEB_DATA_TREE "${CMAKE_SOURCE_DIR}/build/release" CACHE PATH "Desktop build tree that makes data/ and resources/")
if(NOT EXISTS "${VP_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${VP_WEB_DEPS}: run scripts/setup-web.sh")
endif()
list(APPEND CMAKE_PREFIX_PATH "${VP_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${VP_WEB_DEPS}")

# HarfBuzz names a thread library; the page runs on one thread and links none.
add_library(Threads::Threads INTERFACE IMPORTED)
# Ours, not the toolchain's SDL2 port configuration (which would try to download the port).
set(SDL2_DIR "${VP_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Header-only libraries come from the host's Debian packages; only their own folders are
# exposed so no host system header can shadow the toolchain's.
set(VP_WEB_HOST_INC ${CMAKE_BINARY_DIR}/host-include)
foreach(dir nlohmann glm stb rapidjson)
  if(NOT EXISTS ${VP_WEB_HOST_INC}/${dir})
    file(MAKE_DIRECTORY ${VP_WEB_HOST_INC})
    file(CREATE_LINK /usr/include/${dir} ${VP_WEB_HOST_INC}/${dir} SYMBOLIC)
  endif()
endforeach()

set(VP_WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)
# WebAssembly's own exceptions: the JS-emulated ones send every call that may throw through a JS
# trampoline, a large share of a busy frame's time.
set(VP_WEB_FLAGS -mtail-call -fwasm-exceptions)
add_library(vp_web_base INTERFACE)
# Our compatibility headers first: they fill what this toolchain's C++ library lacks.
target_include_directories(vp_web_base SYSTEM INTERFACE ${VP_WEB_DIR}/compat ${VP_WEB_HOST_INC} ${VP_WEB_HOST_INC}/stb
  ${VP_WEB_DEPS}/include/bullet)
target_compile_options(vp_web_base INTERFACE ${VP_WEB_FLAGS} -Wno-deprecated-experimental-coroutine)
target_compile_definitions(vp_web_base INTERFACE GLM_FORCE_PURE)
target_link_libraries(vp_web_base INTERFACE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static pugixml::pugixml
  ${VP_WEB_DEPS}/lib/libBulletCollision.a ${VP_WEB_DEPS}/lib/libLinearMath.a)
target_link_options(vp_web_base INTERFACE ${VP_WEB_FLAGS})

# Desktop-only sources, whose browser versions are in engine/platform/web: the frame loop, the
# private folder's store, EGL off-screen drawing and the threaded analytics queue.
file(GLOB_RECURSE VP_ENGINE_SRC CONFIGURE_DEPENDS engine/*.cpp engine/*.c)
list(REMOVE_ITEM VP_ENGINE_SRC ${CMAKE_SOURCE_DIR}/engine/platform/FrameLoop.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/Storage.cpp ${CMAKE_SOURCE_DIR}/engine/render/OffscreenContext.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/AnalyticsQueue.cpp)
add_library(vp_engine STATIC ${VP_ENGINE_SRC})
# The browser's analytics queue has no worker, so the header's thread fields go unused.
set_source_files_properties(${VP_WEB_DIR}/AnalyticsQueueWeb.cpp PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
target_include_directories(vp_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(vp_engine PRIVATE ${VP_WARNINGS})
target_precompile_headers(vp_engine PRIVATE ${VP_PCH})
target_link_libraries(vp_engine PUBLIC vp_web_base)

include(cmake/GameTargets.cmake)

# --- the page ---------------------------------------------------------------------------------
set(VP_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(VP_PAGE_SRC ${CMAKE_SOURCE_DIR}/app/web)

add_executable(voxpaint app/main.cpp)
target_compile_options(voxpaint PRIVATE ${VP_WARNINGS})
target_link_libraries(voxpaint PRIVATE vp_app)
set_target_properties(voxpaint PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VP_PAGE_DIR})
target_link_options(voxpaint PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lidbfs.js -lopenal
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_vp_dump_json,_vp_part_rect,_vp_frame_stats,_vp_late_data_arrived,_vp_add_model,_vp_text_input"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall,FS,HEAPU8")

# The data folder and resources: made by the desktop tree, packed into voxpaint.data with the
# loader voxpaint.data.js that the page runs before voxpaint.js. Neither the model pictures nor
# the sound clips are shipped, most of the download before: the game draws the pictures on the
# device from the models (the chest prizes' models go in as vox/box/) and renders the clips
# from their recipes.
set(VP_WEB_FILE_PACKAGER /usr/share/emscripten/tools/file_packager.py)
# Each language's pictures (buttons and prompts with words) and own font go in a package of its
# own, lang-<lang>.data, which the game asks for while its logo shows: the first download holds
# only the English pictures and the Latin font every language falls back to.
set(VP_WEB_LANGS zh zh-Hant ja ko es pt-BR fr de ru)
set(VP_WEB_OWN_FONT_LANGS zh zh-Hant ja ko)
set(VP_WEB_LEFT_OUT_LANG_FILES)
set(VP_WEB_LANG_PACKAGES)
foreach(lang ${VP_WEB_LANGS})
  set(pictures ${VP_WEB_DATA_TREE}/resources/images/lang/${lang})
  set(preload ${pictures}@/resources/images/lang/${lang})
  list(APPEND VP_WEB_LEFT_OUT_LANG_FILES ${pictures})
  if(lang IN_LIST VP_WEB_OWN_FONT_LANGS)
    set(font ${VP_WEB_DATA_TREE}/resources/fonts/ui-${lang}.ttf)
    list(APPEND preload ${font}@/resources/fonts/ui-${lang}.ttf)
    list(APPEND VP_WEB_LEFT_OUT_LANG_FILES ${font})
  endif()
  set(package ${VP_PAGE_DIR}/lang-${lang}.data)
  add_custom_command(
    OUTPUT ${package} ${package}.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VP_PAGE_DIR}
    COMMAND ${Python3_EXECUTABLE} ${VP_WEB_FILE_PACKAGER} ${package} --preload ${preload}
            --js-output=${package}.js --no-node
    DEPENDS vp_web_content ${VP_WEB_DATA_TREE}/data.stamp ${VP_WEB_DATA_TREE}/pictures.stamp
            ${VP_WEB_DATA_TREE}/fonts/ui.stamp
    COMMENT "Packing the pictures and font of ${lang}"
    VERBATIM)
  list(APPEND VP_WEB_LANG_PACKAGES ${package})
endforeach()
file(GLOB VP_WEB_SOUNDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.sfx)
add_custom_target(vp_web_content
  COMMAND ${CMAKE_COMMAND} --build ${VP_WEB_DATA_TREE} --target vp_data
  COMMENT "Building data and resources in ${VP_WEB_DATA_TREE}"
  USES_TERMINAL)
add_custom_command(
  OUTPUT ${VP_PAGE_DIR}/voxpaint.data ${VP_PAGE_DIR}/voxpaint.data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VP_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VP_PAGE_DIR}/voxpaint-pictures.data ${VP_PAGE_DIR}/voxpaint-pictures.data.js
          ${VP_PAGE_DIR}/voxpaint-pictures.data.br ${VP_PAGE_DIR}/voxpaint-pictures.data.gz
          ${VP_PAGE_DIR}/voxpaint-pictures.data.js.br ${VP_PAGE_DIR}/voxpaint-pictures.data.js.gz
  COMMAND ${Python3_EXECUTABLE} ${VP_WEB_FILE_PACKAGER} ${VP_PAGE_DIR}/voxpaint.data
          --preload ${VP_WEB_DATA_TREE}/data@/data ${VP_WEB_DATA_TREE}/boxdata/vox@/data/vox/box
          ${VP_WEB_DATA_TREE}/resources@/resources ${CMAKE_SOURCE_DIR}/assets/sounds@/resources/Audio
          --exclude ${VP_WEB_DATA_TREE}/data/pic ${VP_WEB_DATA_TREE}/data/boxpic ${VP_WEB_DATA_TREE}/resources/Audio
                    ${VP_WEB_LEFT_OUT_LANG_FILES}
          --js-output=${VP_PAGE_DIR}/voxpaint.data.js --no-node
  DEPENDS vp_web_content ${VP_WEB_DATA_TREE}/data.stamp ${VP_WEB_DATA_TREE}/pictures.stamp ${VP_WEB_SOUNDS}
  COMMENT "Packing the data folder and resources"
  VERBATIM)
add_custom_target(vp_web_data ALL DEPENDS ${VP_PAGE_DIR}/voxpaint.data ${VP_WEB_LANG_PACKAGES})

# Our page and its service worker; the worker's cache name is a digest of the build, so a new
# build replaces what returning players have cached.
file(GLOB VP_PAGE_FILES CONFIGURE_DEPENDS ${VP_PAGE_SRC}/*)
add_custom_command(
  OUTPUT ${VP_PAGE_DIR}/sw.js ${VP_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DSRC=${VP_PAGE_SRC} -DOUT=${VP_PAGE_DIR} -DRES=${VP_WEB_DATA_TREE}/resources
          -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS ${VP_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake voxpaint ${VP_PAGE_DIR}/voxpaint.data
          ${VP_WEB_LANG_PACKAGES}
  COMMENT "Writing the page and its service worker"
  VERBATIM)
add_custom_target(vp_web_page ALL DEPENDS ${VP_PAGE_DIR}/sw.js)
