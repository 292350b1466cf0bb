# Layer check of what the compiler read, run by CTest after the build:
#   cmake -DROOT=<tree> -DBUILD_DIR=<build folder> [-DNINJA=<ninja>] -P tools/check_built_includes.cmake
#   cmake -DROOT=<planted tree> -DCOMPILER=<c++> [-DINCLUDE_DIRS=<dir>|<dir>...]
#         -P tools/check_built_includes.cmake
# The text checks (tools/check_core_includes.cmake, tools/check_feature_order.cmake,
# Layering.* in tests/ui/test_layering.cpp) read the include lines of the sources.
# This one reads the compiler's own record of every file each source of src/ read
# while it was compiled: Ninja's dependency log (`ninja -t deps`), or the .d files
# the compiler writes beside the objects under the other generators. So it sees a
# header however its include was spelled: after a comment, over a line continuation,
# through a macro, from an included .inl or .hpp, or through any header between.
# For a planted tree it runs the compiler itself (-M) on each of its sources.
#
# What a source reads, through every header it includes, stays in its layers:
#   - the core (src/base, src/data, src/systems) reads no Qt Widgets header and
#     nothing of src/ outside its layers; src/data nothing of src/systems, src/base
#     nothing of either;
#   - a feature folder of src/systems (or a root file) reads nothing of the folders
#     above it in the order of tools/check_feature_order.cmake;
#   - the page kit (src/ui) reads only src/ui and src/base;
#   - below the window nothing reads src/app; of src/pages the shared ground
#     (src/ui_shell, src/services), the dialogs and the editor read only the page
#     table and the pages' style rules (which src/ui_shell may include); the dialogs
#     read nothing of the editor, the shared ground nothing of the dialogs, the editor
#     or src/services (src/services reads itself);
#   - the interface reads no unchecked operations of the core (*_mechanics.h).
# A header that breaks a rule is named with each source that read it. A source the
# build has not compiled is left to the text checks; with no compiled source at all
# (no build yet) the check says so and is skipped.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}/src")
  message(FATAL_ERROR "[Layers] ROOT must name a source tree with a src folder")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/include_lines.cmake")

# ---------------------------------------------------------------- the records
# Each record becomes a block of lines: "@src:<source under src/>" (or "@-" for a
# source elsewhere: the tests, Qt's generated code), then one line per file it read.
# Of Qt Widgets only qtwidgetsglobal.h is kept, which every Widgets header includes.
set(records "")

# The head of a record for the object or dependency file `path` of CMake's build
# (".../CMakeFiles/<target>.dir/src/a/b.cpp.o"), which names its source.
function(record_head path out)
  if(path MATCHES "\\.dir/src/(.+)\\.o(\\.d)?$")
    set(${out} "@src:${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "@-" PARENT_SCOPE)
  endif()
endfunction()

# A dependency file in make's form ("obj.o: a.cpp b.h \" ...) as a record's lines,
# each after a line break; only those that matter (src/, Qt Widgets) are kept.
function(make_lines text out)
  string(REPLACE "\\\r\n" " " text "${text}")
  string(REPLACE "\\\n" " " text "${text}")
  string(REGEX REPLACE "^[^:]*:[ \t]*" "" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" "\n" text "\n${text}")
  string(REGEX MATCHALL "\n[^\n]*(src/|/QtWidgets/qtwidgetsglobal\\.h)[^\n]*" kept "${text}")
  list(JOIN kept "" kept)
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

if(COMPILER)
  # A planted tree: the compiler reads each of its sources as the build would, with
  # src/ as the include folder (and INCLUDE_DIRS, Qt's, after it).
  set(build_dir "${ROOT}")
  set(flags -x c++ -std=c++20 -M -I "${ROOT}/src")
  string(REPLACE "|" ";" INCLUDE_DIRS "${INCLUDE_DIRS}")
  foreach(dir IN LISTS INCLUDE_DIRS)
    list(APPEND flags -isystem "${dir}")
  endforeach()
  source_files(sources "${ROOT}/src")
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx|c)$")
  foreach(source IN LISTS sources)
    execute_process(COMMAND ${COMPILER} ${flags} "${source}" WORKING_DIRECTORY "${ROOT}"
                    OUTPUT_VARIABLE deps ERROR_VARIABLE error RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "[Layers] the compiler does not read ${source}:\n${error}")
    endif()
    make_lines("${deps}" lines)
    file(RELATIVE_PATH rel "${ROOT}/src" "${source}")
    string(APPEND records "\n@src:${rel}${lines}")
  endforeach()
else()
  if(NOT BUILD_DIR OR NOT IS_DIRECTORY "${BUILD_DIR}")
    message(FATAL_ERROR "[Layers] BUILD_DIR must name the build folder")
  endif()
  set(build_dir "${BUILD_DIR}")
  if(NINJA AND EXISTS "${BUILD_DIR}/.ninja_deps")
    # Ninja's log: "obj.o: #deps N, deps mtime T (VALID)" and then one line per file,
    # indented. Only the lines that matter are kept: the heads, src/ and Qt Widgets.
    set(log "${BUILD_DIR}/layer_deps.txt")
    execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t deps OUTPUT_FILE "${log}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "[Layers] `${NINJA} -t deps` failed in ${BUILD_DIR}")
    endif()
    file(STRINGS "${log}" lines REGEX "(: #deps |src/|/QtWidgets/qtwidgetsglobal\\.h$)")
    file(REMOVE "${log}")
    list(JOIN lines "\n" text)
    # A record no longer up to date (STALE: its object was made anew without one)
    # is left out.
    string(REGEX REPLACE "\n[^\n]*: #deps [^\n]*\\(STALE\\)(\n    [^\n]*)*" "" text "\n${text}")
    string(REGEX REPLACE "\n[^\n]*\\.dir/src/([^\n]+)\\.o: #deps [^\n]*" "\n@src:\\1" text "${text}")
    string(REGEX REPLACE "\n[^\n]*: #deps [^\n]*" "\n@-" text "${text}")
    string(REPLACE "\n    " "\n" records "${text}")
  else()
    # The compiler's .d files beside the objects (the Makefile generators).
    file(GLOB_RECURSE depfiles "${BUILD_DIR}/CMakeFiles/*.o.d")
    foreach(depfile IN LISTS depfiles)
      file(READ "${depfile}" deps)
      make_lines("${deps}" lines)
      record_head("${depfile}" head)
      string(APPEND records "\n${head}${lines}")
    endforeach()
  endif()
endif()

# Every path as one under src/ ("src:pages/page_table.h"): the compiler writes them
# as it opened them, relative to the build folder or whole, with "x/../" in them.
string(REPLACE ";" " " records "${records}")
string(REPLACE "/./" "/" records "${records}")
set(before "")
while(NOT before STREQUAL records)
  set(before "${records}")
  string(REGEX REPLACE "/[^/\n.][^/\n]*/\\.\\./" "/" records "${records}")
  string(REGEX REPLACE "/\\.[^/\n.][^/\n]*/\\.\\./" "/" records "${records}")
endwhile()
get_filename_component(src_dir "${ROOT}/src" REALPATH)
file(RELATIVE_PATH src_rel "${build_dir}" "${src_dir}")
foreach(prefix IN ITEMS "${src_dir}/" "${ROOT}/src/" "${src_rel}/")
  string(REPLACE "\n${prefix}" "\nsrc:" records "${records}")
endforeach()

# ---------------------------------------------------------------- the rules
set(core_layers base data systems)
set(interface_layers app dialogs pages ui ui_shell services editor)
file(GLOB src_folders LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
set(all_folders ${core_layers} ${interface_layers} music_child media_child)
foreach(folder IN LISTS src_folders)
  if(IS_DIRECTORY "${ROOT}/src/${folder}" AND NOT folder IN_LIST all_folders)
    list(APPEND all_folders "${folder}")
  endif()
endforeach()
# The order of the feature folders, from the bottom up (tools/include_lines.cmake).
set(order ${FEATURE_ORDER})
# The pages' files the layers below the pages may read.
set(page_leaves "pages/page_table\\.h|pages/page_sheets\\.h")

# The lines of `block` that match `pattern` (a regex for one whole line), into `out`.
function(lines_read block pattern out)
  string(REPLACE "\n" "\n\n" block "${block}\n")
  string(REGEX MATCHALL "\n(${pattern})\n" hits "${block}")
  string(REPLACE "\n" "" hits "${hits}")
  set(${out} "${hits}" PARENT_SCOPE)
endfunction()

# What `folders` (of src/) look like as lines read.
function(folders_pattern out)
  list(JOIN ARGN "|" joined)
  set(${out} "src:(${joined})/[^\n]*" PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
string(REGEX MATCHALL "\n@src:[^\n]*(\n[^@\n][^\n]*)*" blocks "${records}")
foreach(block IN LISTS blocks)
  if(NOT block MATCHES "^\n@src:(([^/\n]+)/([^\n]*))")
    continue()
  endif()
  set(source "${CMAKE_MATCH_1}")
  set(layer "${CMAKE_MATCH_2}")
  set(rest "${CMAKE_MATCH_3}")
  math(EXPR checked "${checked} + 1")
  set(patterns "")  # "why|regex" pairs
  if(layer IN_LIST core_layers)
    set(outside ${all_folders})
    list(REMOVE_ITEM outside ${core_layers})
    folders_pattern(p ${outside})
    list(APPEND patterns "the core reads the interface or a folder outside its layers|${p}")
    list(APPEND patterns "the core reads Qt Widgets|[^\n]*/QtWidgets/qtwidgetsglobal\\.h")
    if(layer STREQUAL "base")
      list(APPEND patterns "the base layer reads a layer above it|src:(data|systems)/[^\n]*")
    elseif(layer STREQUAL "data")
      list(APPEND patterns "the data layer reads src/systems|src:systems/[^\n]*")
    else()
      feature_folder("${rest}" feature)
      list(FIND order "${feature}" own)
      if(own EQUAL -1)
        list(APPEND faults "src/${source}: folder \"${feature}\" has no place in the order")
      else()
        math(EXPR next "${own} + 1")
        set(above "")
        list(LENGTH order count)
        if(next LESS count)
          list(SUBLIST order ${next} -1 above)
        endif()
        if(above)
          set(alternatives "")
          foreach(folder IN LISTS above)
            if(folder STREQUAL "root")
              list(APPEND alternatives "[^/\n]+")
            else()
              list(APPEND alternatives "${folder}/[^\n]+")
            endif()
          endforeach()
          list(JOIN alternatives "|" joined)
          list(JOIN above " " above_text)
          list(APPEND patterns "${feature} reads a feature above it (${above_text})|src:systems/(${joined})")
        endif()
      endif()
    endif()
  elseif(layer IN_LIST interface_layers)
    list(APPEND patterns "the interface reads the core's unchecked operations|src:systems/[^\n]*_mechanics\\.h")
    set(forbidden "")
    set(pages_forbidden FALSE)
    if(layer STREQUAL "ui")
      set(forbidden ${all_folders})
      list(REMOVE_ITEM forbidden ui base)
    elseif(layer MATCHES "^(ui_shell|services)$")
      set(forbidden app dialogs editor)
      if(layer STREQUAL "ui_shell")
        list(APPEND forbidden services)
      endif()
      set(pages_forbidden TRUE)
    elseif(layer STREQUAL "dialogs")
      set(forbidden app editor)
      set(pages_forbidden TRUE)
    elseif(layer STREQUAL "editor")
      set(forbidden app)
      set(pages_forbidden TRUE)
    elseif(layer STREQUAL "pages")
      set(forbidden app)
    endif()
    if(forbidden)
      folders_pattern(p ${forbidden})
      list(APPEND patterns "src/${layer} reads a layer it stands below or beside|${p}")
    endif()
    if(pages_forbidden)
      lines_read("${block}" "src:pages/[^\n]*" pages_read)
      list(FILTER pages_read EXCLUDE REGEX "^src:(${page_leaves})$")
      foreach(hit IN LISTS pages_read)
        string(REPLACE "src:" "" hit "${hit}")
        list(APPEND faults "src/${source} reads ${hit}: src/${layer} reads of src/pages only the page table and the pages' style rules")
      endforeach()
    endif()
  endif()
  foreach(pair IN LISTS patterns)
    string(FIND "${pair}" "|" bar)
    string(SUBSTRING "${pair}" 0 ${bar} why)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${pair}" ${bar} -1 pattern)
    lines_read("${block}" "${pattern}" hits)
    list(REMOVE_DUPLICATES hits)
    foreach(hit IN LISTS hits)
      string(REGEX REPLACE "^src:" "" hit "${hit}")
      list(APPEND faults "src/${source} reads ${hit}: ${why}")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(STATUS "[Layers] no build yet: no compiled source of src/ in ${build_dir} (the text checks still run)")
  return()
endif()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "[Layers] a source read a header of a layer it must not (as the compiler recorded it):\n  ${text}")
endif()
message(STATUS "[Layers] ${checked} compiled sources checked")
