# Staged include trees: folders of the source tree made visible to the compiler one by one, so a
# target can only include the headers it is meant to see (a missing folder is a plain
# "No such file or directory" naming the header).

# hf_stage_include_tree(<root> <subdir> <source dir> <name>...)
# Makes <root> a fresh directory holding, under <subdir> ("" for none), one symbolic link per
# name to <source dir>/<name> (a folder or a file), and nothing else. Give <root> to the
# compiler as an include directory. Runs at configure time; the links follow the sources, so
# edits need no reconfiguration.
function(hf_stage_include_tree root subdir source_dir)
  file(REMOVE_RECURSE ${root})
  set(dir ${root})
  if(subdir)
    set(dir ${root}/${subdir})
  endif()
  file(MAKE_DIRECTORY ${dir})
  foreach(name ${ARGN})
    file(CREATE_LINK ${source_dir}/${name} ${dir}/${name} SYMBOLIC)
  endforeach()
endfunction()

# The include root every target passes on to its users: engine/ and platform/ only. Whoever may
# read the whole tree (the engine, the platform, app, tools, tests, benchmarks) adds the source
# root privately (hf_defaults); the game's libraries stage their own trees (game/CMakeLists.txt).
set(HF_BASE_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include/base)
hf_stage_include_tree(${HF_BASE_INCLUDE_DIR} "" ${CMAKE_SOURCE_DIR} engine platform)
