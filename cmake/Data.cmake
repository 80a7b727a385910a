# Turns assets/ into the read-only data folder (build/<preset>/data) and the resources folder
# (build/<preset>/resources). Each kind of content adds its own step here.
set(VP_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(VP_RES_DIR ${CMAKE_BINARY_DIR}/resources)
file(GLOB_RECURSE VP_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/data.stamp
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets -DDATA=${VP_DATA_DIR} -DRES=${VP_RES_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyAssets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/data.stamp
  DEPENDS ${VP_ASSET_FILES} ${CMAKE_SOURCE_DIR}/cmake/CopyAssets.cmake
  COMMENT "Building data folder and resources")
add_custom_target(vp_data ALL DEPENDS ${CMAKE_BINARY_DIR}/data.stamp)
add_dependencies(voxpaint vp_data)

# The UI fonts, one cut a script, each holding only the characters its languages' texts, the
# code's messages and the languages' own names use (tools/fontsubset.py), so the download and
# every open face stay small: ui.ttf for the Latin and Cyrillic languages and as the fallback,
# ui-<lang>.ttf for the others. Japanese and Korean take Noto Sans CJK (Japanese glyph shapes
# for kanji), cut with the Chinese face's line height so the screens lay out as in Chinese.
set(VP_FONT_WQY /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(VP_FONT_NOTO /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
find_program(VP_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${VP_FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE VP_FONTTOOLS_MISSING
                OUTPUT_QUIET ERROR_QUIET)
if(VP_FONTTOOLS_MISSING OR NOT EXISTS ${VP_FONT_WQY} OR NOT EXISTS ${VP_FONT_NOTO})
  message(FATAL_ERROR "python3-fonttools, fonts-wqy-microhei and fonts-noto-cjk are needed to build the UI fonts; run scripts/setup.sh")
endif()
file(GLOB_RECURSE VP_FONT_TEXT_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.xml ${CMAKE_SOURCE_DIR}/assets/*.json
     ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/game/*.def
     ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.cpp)
# name | source font | face | languages | options
set(VP_FONTS
  "ui|${VP_FONT_WQY}|0|en,es,pt-BR,fr,de,ru|"
  "ui-zh|${VP_FONT_WQY}|0|zh|--code-cjk"
  "ui-zh-Hant|${VP_FONT_WQY}|0|zh-Hant|"
  "ui-ja|${VP_FONT_NOTO}|0|ja|--vertical=0.937,0.236"
  "ui-ko|${VP_FONT_NOTO}|1|ko|--vertical=0.937,0.236")
set(VP_FONT_STAMPS "")
foreach(entry ${VP_FONTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  list(GET parts 2 face)
  list(GET parts 3 langs)
  list(GET parts 4 extra)
  set(stamp ${CMAKE_BINARY_DIR}/fonts/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${VP_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fontsubset.py --font ${source} --font-number ${face}
            --langs ${langs} ${extra} --out ${VP_RES_DIR}/fonts/${name}.ttf --chars ${CMAKE_BINARY_DIR}/fonts/${name}.chars
            ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/engine
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${VP_FONT_TEXT_INPUTS} ${CMAKE_SOURCE_DIR}/tools/fontsubset.py
    COMMENT "Cutting the UI font ${name}.ttf to its languages' characters"
    VERBATIM)
  list(APPEND VP_FONT_STAMPS ${stamp})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
add_custom_target(vp_font DEPENDS ${VP_FONT_STAMPS})
add_dependencies(vp_data vp_font)

# Sounds: every recipe assets/sounds/<name>.sfx becomes resources/Audio/<name>.wav.
file(GLOB VP_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.sfx)
set(VP_SOUND_OUTPUTS "")
foreach(recipe ${VP_SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(out ${VP_RES_DIR}/Audio/${name}.wav)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VP_RES_DIR}/Audio
    COMMAND $<TARGET_FILE:sfxsynth> ${recipe} ${out}
    DEPENDS sfxsynth ${recipe}
    COMMENT "Synthesising Audio/${name}"
    VERBATIM)
  list(APPEND VP_SOUND_OUTPUTS ${out})
endforeach()
add_custom_target(vp_sounds DEPENDS ${VP_SOUND_OUTPUTS})
add_dependencies(vp_data vp_sounds)

# Art: assets/art/comm/**.svg and assets/art/lang/<lang>/*.svg are rasterised into
# resources/images/comm/... and resources/images/lang/<lang>/... as PNG with alpha.
find_program(VP_RSVG_CONVERT rsvg-convert)
if(NOT VP_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to build the art; run scripts/setup.sh")
endif()
file(GLOB_RECURSE VP_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(VP_ART_OUTPUTS "")
foreach(svg ${VP_ART_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel ${rel})
  set(out ${VP_RES_DIR}/images/${rel})
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VP_RSVG_CONVERT} --format=png -o ${out} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing images/${rel}"
    VERBATIM)
  list(APPEND VP_ART_OUTPUTS ${out})
endforeach()
# The result screen names its home and back buttons without a language folder; those paths
# get the English pictures so either form of the name finds one.
foreach(name HOME bank)
  set(out ${VP_RES_DIR}/images/lang/${name}.png)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${VP_RES_DIR}/images/lang/en/${name}.png ${out}
    DEPENDS ${VP_RES_DIR}/images/lang/en/${name}.png
    VERBATIM)
  list(APPEND VP_ART_OUTPUTS ${out})
endforeach()
add_custom_target(vp_art DEPENDS ${VP_ART_OUTPUTS})
add_dependencies(vp_data vp_art)

# voxtool relinks with every change to the game; the model and picture steps rerun only when
# their own inputs change (the tool is an order-only dependency through $<TARGET_FILE>).

# Models: the Python model kit in assets/models writes every model as a voxtool source and
# compiles it: level, island and skin models into data/vox/, chest prize models (only drawn
# for their pictures) into the build folder's boxdata/vox/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB VP_MODEL_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/models/*.py
     ${CMAKE_SOURCE_DIR}/assets/models/imported/*.voxsrc)
set(VP_BOXDATA_DIR ${CMAKE_BINARY_DIR}/boxdata)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/models.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VP_DATA_DIR}/vox ${VP_BOXDATA_DIR}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/assets/models/build_models.py
          --sources ${CMAKE_BINARY_DIR}/model_sources --voxtool $<TARGET_FILE:voxtool>
          --vox ${VP_DATA_DIR}/vox --boxdata ${VP_BOXDATA_DIR} --counts ${CMAKE_BINARY_DIR}/model_counts.tsv
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/models.stamp
  DEPENDS ${VP_MODEL_SCRIPTS} ${CMAKE_SOURCE_DIR}/game/level/VoxModelSource.cpp
          ${CMAKE_SOURCE_DIR}/tools/voxtool/cmd_build.cpp
  COMMENT "Building models into data/vox"
  VERBATIM)
add_custom_target(vp_models DEPENDS ${CMAKE_BINARY_DIR}/models.stamp)
add_dependencies(vp_data vp_models)

# Pictures come last: the model picture tool draws every model of data/vox into data/pic and
# every chest prize model into data/boxpic, with the game's renderer on an off-screen context.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pictures.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VP_DATA_DIR}/pic ${VP_DATA_DIR}/boxpic
  COMMAND $<TARGET_FILE:voxtool> pictures ${VP_DATA_DIR} ${VP_DATA_DIR}/pic
  COMMAND $<TARGET_FILE:voxtool> pictures ${VP_BOXDATA_DIR} ${VP_DATA_DIR}/boxpic
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/pictures.stamp
  DEPENDS ${CMAKE_BINARY_DIR}/models.stamp ${CMAKE_SOURCE_DIR}/game/services/CaptureStillImage.cpp
          ${CMAKE_SOURCE_DIR}/tools/voxtool/cmd_pictures.cpp
  COMMENT "Drawing model pictures into data/pic and data/boxpic"
  VERBATIM)
add_custom_target(vp_pictures DEPENDS ${CMAKE_BINARY_DIR}/pictures.stamp)
add_dependencies(vp_pictures vp_models)
add_dependencies(vp_data vp_pictures)
