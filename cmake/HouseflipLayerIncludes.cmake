# cmake -DHF_DIR=<game folder> -DHF_LAYERS=<a:b:c> -P HouseflipLayerIncludes.cmake
# Reads every header and source under <game folder> and fails, naming each file and line, when
#  - a file includes "game/<folder>/..." of a folder that comes later in HF_LAYERS than its own
#    (a header that only later folders include is never compiled in its own library, so the
#    staged include trees alone would not catch it), or a root header ("game/GameSetup.h");
#  - a file includes by a path that climbs out of its folder ("../ui/UIController.h"), which
#    would get past the staged include trees.
# The files at the game folder's root may include everything.
string(REPLACE ":" ";" layers "${HF_LAYERS}")
file(GLOB_RECURSE files RELATIVE ${HF_DIR} ${HF_DIR}/*.h ${HF_DIR}/*.cpp)
set(found "")
foreach(file ${files})
  if(NOT file MATCHES "^([^/]+)/")
    continue()  # game/ itself sits on top
  endif()
  set(layer ${CMAKE_MATCH_1})
  list(FIND layers ${layer} own)
  file(STRINGS ${HF_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(line MATCHES "\"[^\"]*\\.\\./")
      list(APPEND found "game/${file}: ${line}  (name game headers \"game/<folder>/...\", not by a relative path)")
    elseif(line MATCHES "\"game/([^/\"]+)/")
      list(FIND layers ${CMAKE_MATCH_1} other)
      if(other GREATER own)
        list(APPEND found "game/${file}: ${line}  (${layer} comes before ${CMAKE_MATCH_1} in HF_GAME_LAYERS)")
      endif()
    elseif(line MATCHES "\"game/[^/\"]+\"")
      list(APPEND found "game/${file}: ${line}  (only game/ itself includes its root headers)")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " found)
  message(FATAL_ERROR "wrong-way includes in game/ (game/CMakeLists.txt has the order):\n  ${found}")
endif()
