# The include lines of a source as the compiler reads them, for the layer checks
# (tools/check_core_includes.cmake, tools/check_feature_order.cmake):
#   read_includes(<file> <src folder> <prefix>)
# sets <prefix>_written (each include as written, with its quotes or angle brackets)
# and <prefix>_paths (the same include as a path under src/, "app/shell/topbar.h").
#
# Every spelling counts: "x.h" is looked for beside the including file first (and is
# taken from there whenever it is written with "./" or "../"), then under src/; <x.h>
# under src/, the project's include folder. An include that lands outside src/
# ("../../tests/x.h") gets the path "-".
# The path is worked out from the text alone, so a planted tree needs no headers.

function(read_includes file src prefix)
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(written_list "")
  set(path_list "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(<([^>]+)>|\"([^\"]+)\")")
      continue()
    endif()
    set(written "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_3)
      set(name "${CMAKE_MATCH_3}")
      set(beside "${dir}/${name}")
      cmake_path(NORMAL_PATH beside)
      if(name MATCHES "^\\.\\.?/" OR EXISTS "${beside}")
        set(full "${beside}")
      else()
        set(full "${src}/${name}")
      endif()
    else()
      set(full "${src}/${CMAKE_MATCH_2}")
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
