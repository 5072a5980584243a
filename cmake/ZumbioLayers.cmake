# The folders below src/ are layers. Each one is a static library, or two: a
# core half (logic: Qt Core, Xml, Network and libcurl, nothing that draws, so
# all of it runs in unit tests without a display) and a ui half (windows).
# A folder's libraries link those of the folders it may use, and nothing else.
#
# Which halves a folder has and which folders it may use is written once, in
# the layer table of README.md's layout section. The build reads it here; the
# suite's include check (tests/project/includes_follow_layers.py) reads the
# same rows, since a header of a folder that may not be used would still
# compile (every folder's headers are on the include path).

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
file(STRINGS ${CMAKE_SOURCE_DIR}/README.md zumbio_layer_rows ENCODING UTF-8 REGEX "^\\| `src/")
set(ZUMBIO_LAYERS "")
foreach(row IN LISTS zumbio_layer_rows)
  # | `src/NAME/` | what it holds | halves | folders it may use |
  if(NOT row MATCHES "^\\| `src/([a-z]+)/` \\|[^|]*\\|([^|]*)\\|([^|]*)\\| *$")
    message(FATAL_ERROR "README.md: a row of the layer table that cannot be read:\n${row}")
  endif()
  set(layer ${CMAKE_MATCH_1})
  set(halves_cell "${CMAKE_MATCH_2}")
  set(uses_cell "${CMAKE_MATCH_3}")
  string(REGEX MATCHALL "[a-z]+" halves "${halves_cell}")
  string(REGEX MATCHALL "[a-z]+" uses "${uses_cell}")
  list(APPEND ZUMBIO_LAYERS ${layer})
  set(ZUMBIO_LAYER_${layer}_HALVES ${halves})
  set(ZUMBIO_LAYER_${layer}_USES ${uses})
endforeach()
if(NOT ZUMBIO_LAYERS)
  message(FATAL_ERROR "README.md: no layer table in the layout section")
endif()

# Makes the libraries of src/NAME/ (zumbio_NAME_core, zumbio_NAME_ui) and links
# them to those of the folders the table lets it use, which must come before it.
function(zumbio_layer name)
  foreach(used IN LISTS ZUMBIO_LAYER_${name}_USES)
    if(NOT TARGET zumbio_${used}_core AND NOT TARGET zumbio_${used}_ui)
      message(FATAL_ERROR "README.md: src/${name}/ uses ${used}, which is not a layer above it in the table")
    endif()
  endforeach()
  foreach(half IN LISTS ZUMBIO_LAYER_${name}_HALVES)
    if(NOT half MATCHES "^(core|ui)$")
      message(FATAL_ERROR "README.md: src/${name}/ has a half named ${half}; the halves are core and ui")
    endif()
    set(target zumbio_${name}_${half})
    add_library(${target} STATIC)
    zumbio_warnings(${target})
    set_property(GLOBAL APPEND PROPERTY ZUMBIO_${half}_LIBRARIES ${target})
    if(half STREQUAL "core")
      target_link_libraries(${target} PUBLIC Qt6::Core)
    else()
      target_link_libraries(${target} PUBLIC Qt6::Widgets)
      if(TARGET zumbio_${name}_core)
        target_link_libraries(${target} PUBLIC zumbio_${name}_core)
      endif()
    endif()
    foreach(used IN LISTS ZUMBIO_LAYER_${name}_USES)
      if(TARGET zumbio_${used}_core)
        target_link_libraries(${target} PUBLIC zumbio_${used}_core)
      endif()
      if(half STREQUAL "ui" AND TARGET zumbio_${used}_ui)
        target_link_libraries(${target} PUBLIC zumbio_${used}_ui)
      endif()
    endforeach()
  endforeach()
endfunction()
