# Plain copies of the text tables; generated content has its own steps.
file(MAKE_DIRECTORY ${DATA} ${RES})
foreach(d Lang xml)
  if(EXISTS ${SRC}/${d})
    file(COPY ${SRC}/${d} DESTINATION ${DATA})
  endif()
endforeach()
# Prefabs are resources.
if(EXISTS ${SRC}/prefabs)
  file(COPY ${SRC}/prefabs DESTINATION ${RES})
endif()
