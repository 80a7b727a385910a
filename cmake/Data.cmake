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
