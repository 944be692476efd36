# Fails when a source file includes a header of a layer above its own, or when
# code below the window includes a Qt header. Run as
#   cmake -DROOT=<source tree> -P check_layers.cmake
# Layers, lowest first; folders of one rank may not include each other.
set(K19_LAYERS
    "platform:0" "values:1" "catalogue:2" "archive:3" "devices:3" "settings:3" "demo:4"
    "output:4" "store:5" "check:5" "run:6" "chart:6" "app:7" "cli:7" "fuzz:8")

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

function(rank_of folder out)
  set(rank "")
  foreach(entry ${K19_LAYERS})
    string(REPLACE ":" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    if(name STREQUAL folder)
      set(rank ${value})
    endif()
  endforeach()
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(entry ${K19_LAYERS})
  string(REPLACE ":" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        rank_of(${target} target_rank)
        if(NOT target STREQUAL folder AND NOT target_rank STREQUAL "" AND
           NOT target_rank LESS rank)
          list(APPEND violations "${source}: ${folder} (${rank}) includes ${target} (${target_rank})")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)" AND NOT folder STREQUAL "app")
        list(APPEND violations "${source}: ${folder} includes the Qt header ${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(NOTICE "Includes against the layer order:\n${text}")
  message(FATAL_ERROR "layer order broken")
endif()
message(STATUS "Layer order kept")
