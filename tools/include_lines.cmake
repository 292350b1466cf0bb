# The include lines of a source as the compiler reads them, for the text checks of the
# layers (tools/check_core_includes.cmake, tools/check_feature_order.cmake):
#   read_includes(<file> <src folder> <prefix>)
# sets <prefix>_written (each include as written, with its quotes or angle brackets)
# and <prefix>_paths (the same include as a path under src/, "app/shell/topbar.h").
#   source_files(<out> <folder>...)
# sets <out> to every source under the folders that the compiler may read: .h, .cpp,
# and an included .inl, .hpp, .ipp, .tpp, ... alike.
#
# Every spelling counts: "x.h" is looked for beside the including file first (and is
# taken from there whenever it is written with "./" or "../"), then under src/; <x.h>
# under src/, the project's include folder. An include that lands outside src/
# ("../../tests/x.h") gets the path "-".
# The lines are read as the preprocessor reads them: a backslash at a line's end joins
# the next line to it, and a block comment before the directive or within it (also one
# that opened on an earlier line) is a space. An include through a macro
# (#define HEADER "app/x.h", #include HEADER) gets the path "?": the header is known
# only once the compiler expands the macro, so the checks report it.
# The path is worked out from the text alone, so a planted tree needs no headers.
# What the text cannot show (a "/*" inside a string literal, a directive inside #if 0)
# errs on the side of reading an include; the compiler's own record of what each
# source read is checked after a build (tools/check_built_includes.cmake).

set(SOURCE_KINDS h hh hpp hxx inl ipp tpp cpp cc cxx c)

function(source_files out)
  set(globs "")
  foreach(folder IN LISTS ARGN)
    foreach(kind IN LISTS SOURCE_KINDS)
      list(APPEND globs "${folder}/*.${kind}")
    endforeach()
  endforeach()
  file(GLOB_RECURSE found ${globs})
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(read_includes file src prefix)
  get_filename_component(dir "${file}" DIRECTORY)
  set(written_list "")
  set(path_list "")
  file(READ "${file}" text)
  # Line continuations join lines; what would split a list ([, ], ;) plays no part in a
  # directive. Then each line with a "#" in it, whole.
  string(REPLACE "\\\r\n" "" text "${text}")
  string(REPLACE "\\\n" "" text "${text}")
  if(NOT text MATCHES "include")
    set(${prefix}_written "" PARENT_SCOPE)
    set(${prefix}_paths "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "\n[^\n#]*#[^\n]*" lines "\n${text}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "include")
      continue()
    endif()
    # Comments closed on the line are spaces, and so is a comment to the line's end
    # ("//", or a "/*" that runs on). Failing that, what stands before a "*/" left
    # over closed a comment of an earlier line.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " line "${line}")
    set(directive "^[ \t\n]*#[ \t]*include[ \t]*(<([^>]+)>|\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_]*))")
    string(REGEX REPLACE "(//|/\\*).*$" " " cleared "${line}")
    if(NOT cleared MATCHES "${directive}")
      string(REGEX REPLACE "^.*\\*/" " " cleared "${line}")
      string(REGEX REPLACE "(//|/\\*).*$" " " cleared "${cleared}")
      if(NOT cleared MATCHES "${directive}")
        continue()
      endif()
    endif()
    set(written "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_3}")
    set(angled "${CMAKE_MATCH_2}")
    if(NOT written MATCHES "^[<\"]")
      list(APPEND written_list "${written}")
      list(APPEND path_list "?")
      continue()
    endif()
    if(written MATCHES "^\"")
      set(beside "${dir}/${name}")
      cmake_path(NORMAL_PATH beside)
      if(name MATCHES "^\\.\\.?/" OR EXISTS "${beside}")
        set(full "${beside}")
      else()
        set(full "${src}/${name}")
      endif()
    else()
      set(full "${src}/${angled}")
    endif()
    cmake_path(NORMAL_PATH full)
    file(RELATIVE_PATH rel "${src}" "${full}")
    if(rel MATCHES "^\\.\\./" OR IS_ABSOLUTE "${rel}")
      set(rel "-")
    endif()
    list(APPEND written_list "${written}")
    list(APPEND path_list "${rel}")
  endforeach()
  set(${prefix}_written "${written_list}" PARENT_SCOPE)
  set(${prefix}_paths "${path_list}" PARENT_SCOPE)
endfunction()

# How a fault names an include: its path under src/, and the spelling when it differs.
function(include_shown written path out)
  if(written STREQUAL "\"${path}\"")
    set(${out} "\"${path}\"" PARENT_SCOPE)
  else()
    set(${out} "\"${path}\" (written ${written})" PARENT_SCOPE)
  endif()
endfunction()

# The feature folders of src/systems from the bottom up ("root": the files of
# src/systems itself), for the order checks; tools/check_feature_order.cmake says
# what each folder holds.
set(FEATURE_ORDER common root world music economy editor gigs career rivals week save)

# The feature folder of a path below src/systems: its first folder, or "root".
function(feature_folder rel out)
  if(rel MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "root" PARENT_SCOPE)
  endif()
endfunction()
