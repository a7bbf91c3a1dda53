# Fails when a file under src/ includes a header of ours across a layer the architecture
# forbids (docs/ARCHITECTURE.md): every include of ours names its path from src/ (or, for the
# icon, from the root), so its layer is read off the path.
#   cmake -DSOURCE_DIR=... -P layer_includes.cmake
cmake_minimum_required(VERSION 3.25)

# The unit a path belongs to: the game's three folders are one, each front end and front-end
# library is its own folder; empty for a path in no layer.
function(unit_of path out)
  if(path MATCHES "^(core|launch|main|desktop)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^(startup|life|outings)/")
    set(${out} game PARENT_SCOPE)
  elseif(path MATCHES "^(frontends|frontend_support)/([^/]+)/")
    set(${out} ${CMAKE_MATCH_2} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(front_end_libraries posix pixels recording)
set(front_ends terminal stream window web headless)

# What each unit may include besides itself.
set(may_core "")
set(may_game core)
foreach(library ${front_end_libraries})
  set(may_${library} core)
endforeach()
foreach(front_end ${front_ends})
  set(may_${front_end} core posix pixels)
endforeach()
# The launch joins the game to a front end through recording and replay.
set(may_launch core game recording)
# An entry opens its front end (and the libraries it hands it, the window's fonts) and
# starts the launch; the window's entry shows the desktop's icon (desktop/pinwheel_icon.h).
set(may_main core launch ${front_ends} ${front_end_libraries} desktop)

set(ours "core|startup|life|outings|launch|frontends|frontend_support|main|desktop")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/src/*.c ${SOURCE_DIR}/src/*.cc
     ${SOURCE_DIR}/src/*.cpp)
set(faults "")
foreach(source ${sources})
  unit_of(${source} unit)
  if(unit STREQUAL "")
    list(APPEND faults "src/${source} lies in no layer")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "^(${ours})/")
        list(APPEND faults "src/${source} includes \"${header}\", not a path from src/")
        continue()
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<((${ours})/[^>]+)>")
      set(header ${CMAKE_MATCH_1})
    else()
      continue()  # a system header
    endif()
    unit_of(${header} included)
    if(NOT included STREQUAL unit AND NOT included IN_LIST may_${unit})
      list(APPEND faults "src/${source} (${unit}) includes ${header} (${included})")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "includes across the layers:\n  ${listed}")
endif()
message(STATUS "${count} files under src/ include only what their layers may")
