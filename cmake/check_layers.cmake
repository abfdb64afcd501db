# Checks the layer table of docs/ARCHITECTURE.md against the sources: only platform/
# includes Qt; a file includes the project's headers only from its own layer or the
# layers below it, and inside the application layer only from its own folder or the
# folders before it (app, dialogs, window, startup); and nothing outside platform/
# includes platform/internal/ but platform's own tests and the test support they share.
# Run by CTest as `cmake -DSOURCE_DIR=<repo> -P check_layers.cmake`.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Rank of each top folder: a file may include headers of a rank at most its own. The
# layers are tens apart; the application layer's folders are ranked in their order.
set(rank_platform 0)
set(rank_document 10)
set(rank_brushes 10)
set(rank_graphics 10)
set(rank_materials 10)
set(rank_tools 20)
set(rank_app 30)
set(rank_dialogs 31)
set(rank_window 32)
set(rank_startup 33)
set(rank_resources 40)
set(order "platform < document, brushes, graphics, materials < tools < app < dialogs < window < startup < resources")

# Folders outside the layers whose files may not reach into platform/internal/, and
# those of them that may (platform's tests, and the test support that drives widgets).
set(other_folders tests bench fuzz)
set(internal_allowed platform tests/platform tests/support)

set(folders platform document brushes graphics materials tools app dialogs window startup resources)
set(faults "")

function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(internal_allowed_for name out)
  set(allowed FALSE)
  foreach(prefix IN LISTS internal_allowed)
    if(name MATCHES "^${prefix}/")
      set(allowed TRUE)
    endif()
  endforeach()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS folders other_folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    internal_allowed_for("${name}" may_include_internal)
    includes_of("${file}" includes)
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"][^>\"]*platform/internal/" AND NOT may_include_internal)
        string(APPEND faults "  ${name}: includes platform/internal/, which only platform/ and its tests may (${line})\n")
      endif()
      if(NOT DEFINED rank_${folder})
        continue()
      endif()
      if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt[a-z]*)[/>.]")
        if(NOT folder STREQUAL "platform")
          string(APPEND faults "  ${name}: includes Qt (${line})\n")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(DEFINED rank_${target} AND rank_${target} GREATER rank_${folder})
          string(APPEND faults "  ${name}: includes ${target}/, above ${folder}/ in the order ${order} (${line})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layer faults:\n${faults}")
endif()
message(STATUS "Layers hold")
