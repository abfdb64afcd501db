# Checks the layer table of docs/ARCHITECTURE.md against the sources: only platform/
# includes Qt; a file includes the project's headers only from its own layer or the
# layers below it, inside the model layer only from its own pair of folders or the one
# before it (graphics and brushes, then document and materials), and inside the
# application layer only from its own folder or the folders before it (app, dialogs,
# window/form, window/behaviour, startup); and nothing
# outside platform/ includes platform/internal/ but platform's own tests (on the
# offscreen platform and on a real X server) and the test support they share. An include is read as the compiler finds it, whether written in
# quotes or angle brackets, from the top of the sources or relative to the file. And only
# platform/internal/program_loops.cpp runs Qt's loops (exec(), processEvents).
# Run by CTest as `cmake -DSOURCE_DIR=<repo> -P check_layers.cmake`.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The order, lowest first: a file may include headers of its own level or one before
# it. Folders of one layer that call one another by design share a level. A folder
# named with its parent (window/form) divides that parent: every file of the parent
# stands in one of the folders named, and they are ordered like the others.
set(levels
  "platform"
  "graphics brushes"
  "document materials"
  "tools"
  "app"
  "dialogs"
  "window/form"
  "window/behaviour"
  "startup"
  "resources")

# Folders outside the layers whose files may not reach into platform/internal/, and
# those of them that may (platform's tests, those of its windows on a real X server,
# and the test support that drives widgets).
set(other_folders tests bench fuzz)
set(internal_allowed platform tests/platform tests/window_manager tests/support)

# From the levels: each folder's rank, the top folders to read, the divided ones and
# the order as the messages give it.
set(folders "")
set(divided "")
set(order "")
set(rank 0)
foreach(level IN LISTS levels)
  string(REPLACE " " ";" members "${level}")
  string(REPLACE " " ", " shown "${level}")
  if(order)
    string(APPEND order " < ")
  endif()
  string(APPEND order "${shown}")
  foreach(member IN LISTS members)
    set(rank_${member} ${rank})
    string(REGEX REPLACE "/.*" "" top "${member}")
    list(APPEND folders ${top})
    if(NOT top STREQUAL member)
      list(APPEND divided ${top})
      list(APPEND parts_${top} ${member})
    endif()
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
list(REMOVE_DUPLICATES folders)
list(REMOVE_DUPLICATES divided)

set(faults "")

function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The path from the top of the sources that an include line names, as the compiler
# finds it: a quoted name beside the including file when it stands there (a name
# that starts with ./ or ../ always), else from the top of the sources, where an
# angle-bracket name is found too. Empty when the name leaves the sources.
function(included_path name line out)
  set(path "")
  if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
    set(path "${CMAKE_MATCH_1}")
    get_filename_component(dir "${name}" DIRECTORY)
    if(path MATCHES "^\\.\\.?/" OR EXISTS "${SOURCE_DIR}/${dir}/${path}")
      set(path "${dir}/${path}")
    endif()
  elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
    set(path "${CMAKE_MATCH_1}")
  endif()
  cmake_path(NORMAL_PATH path)
  if(path MATCHES "^\\.\\./" OR path MATCHES "^/")
    set(path "")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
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

# The ordered folder a path (a file's, or an included header's) stands in: its top
# folder, or for a divided one its first subfolder. Empty for a file that stands
# directly in a divided folder, which no order places.
function(unit_of path out)
  string(REGEX REPLACE "/.*" "" top "${path}")
  set(unit "${top}")
  if(top IN_LIST divided)
    set(unit "")
    if(path MATCHES "^${top}/([a-z_]+)/")
      set(unit "${top}/${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

# The one file of the program's that runs Qt's loops: nowhere else do its sources call
# exec() or processEvents (a comment may name them).
set(loops_door "platform/internal/program_loops.cpp")
set(loop_call "(\\.|->|::)exec[ \t]*\\(|processEvents[ \t]*\\(")

function(loops_run_in file name)
  if(name STREQUAL loops_door)
    return()
  endif()
  file(STRINGS "${file}" lines REGEX "${loop_call}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*//")
      string(STRIP "${line}" shown)
      set(faults "${faults}  ${name}: runs a loop of Qt's outside ${loops_door} (${shown})\n" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

foreach(folder IN LISTS folders other_folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    internal_allowed_for("${name}" may_include_internal)
    unit_of("${name}" unit)
    if(folder IN_LIST divided AND NOT DEFINED rank_${unit})
      string(REPLACE ";" ", " parts "${parts_${folder}}")
      string(APPEND faults "  ${name}: stands in ${folder}/ outside its ordered folders (${parts})\n")
    endif()
    if(folder IN_LIST folders)
      loops_run_in("${file}" "${name}")
    endif()
    includes_of("${file}" includes)
    foreach(line IN LISTS includes)
      included_path("${name}" "${line}" path)
      if((line MATCHES "#[ \t]*include[ \t]*[<\"][^>\"]*platform/internal/" OR path MATCHES "^platform/internal/")
         AND NOT may_include_internal)
        string(APPEND faults "  ${name}: includes platform/internal/, which only platform/ and its tests may (${line})\n")
      endif()
      if(NOT folder IN_LIST folders)
        continue()
      endif()
      if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt[a-z]*)[/>.]")
        if(NOT folder STREQUAL "platform")
          string(APPEND faults "  ${name}: includes Qt (${line})\n")
        endif()
      elseif(path MATCHES "^[a-z_]+/")
        unit_of("${path}" target)
        if(DEFINED rank_${unit} AND DEFINED rank_${target} AND rank_${target} GREATER rank_${unit})
          string(APPEND faults "  ${name}: includes ${target}/, which comes after ${unit}/ in the order ${order} (${line})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layer faults:\n${faults}")
endif()
message(STATUS "Layers hold")
