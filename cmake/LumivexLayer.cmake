# One static library per layer. A layer's public include directory holds only
# a link named after the layer that points at its own source folder, so
# `#include "scene/scene.h"` resolves in every layer that links lumivex_scene
# and in no other: an include that points up the layers fails to compile, and
# a call that points up fails to link.
#
#   lumivex_add_layer(NAME [QT] [LINKS target...])
#
# LINKS are the layers (and libraries) right below; they are public because
# the layer's headers include theirs. Only the Qt layer passes QT, and only
# there do Qt's include paths appear.
function(lumivex_add_layer name)
  cmake_parse_arguments(L "QT" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(lumivex_${name} STATIC ${sources})
  set(include_root ${PROJECT_BINARY_DIR}/layer_include/${name})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${name} SYMBOLIC)
  target_include_directories(lumivex_${name} PUBLIC ${include_root})
  target_link_libraries(lumivex_${name} PUBLIC ${L_LINKS})
  set_property(GLOBAL APPEND PROPERTY LUMIVEX_LAYERS ${name})
endfunction()
