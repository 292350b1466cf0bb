# Order check of the feature folders of the simulation core, run by CTest:
#   cmake -DROOT=<tree> -P tools/check_feature_order.cmake
# The folders of src/systems stand in one order, from the bottom up. A file of a
# folder includes the headers of its own folder and of the folders below it, never
# of one above it, so no two features include each other:
#   common   the vocabulary every feature shares (the week's records and context,
#            the money log, the skill bonuses, the career reads other features make,
#            the weekly statistics, the months and seasons of a year)
#   root     the files at the root of src/systems: the game state, action results,
#            tones, caches. Every feature includes the game state, so it names the
#            objects of the features it holds and leaves their rules to them.
#   world    travel, tours and the world map
#   music    catalog, production, remixes, charts, the genre market
#   economy  shops, stores, loans, the finance page's figures
#   editor   the content editor's rules
#   gigs     bookings, offers, sets, the calendar, own events
#   career   skills, label, residency, network, social, the career's views
#   rivals   the rival controller, which plays a rival's week with the actions of the
#            features below; the weekly step runs it and the save files rebuild it
#   week     the weekly step, which runs every feature's hook, and its reports
#   save     the save files, which write and read every feature's state
# A folder missing from the list fails as well, so a new feature gets its place.
# Every spelling of an include counts: "x.h", "../x.h" and <x.h> are read as the
# compiler finds them, also after a comment or over a line continuation, in every
# source the compiler may read (.h, .cpp, .inl, .hpp, ...); an include through a macro
# is reported (tools/include_lines.cmake). After a build,
# tools/check_built_includes.cmake holds what each source really read to the order.
# Fails with one line per offending include.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}/src")
  message(FATAL_ERROR "[Layers] ROOT must name a source tree with a src folder")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/include_lines.cmake")

set(order ${FEATURE_ORDER})

source_files(files "${ROOT}/src/systems")
set(faults "")
set(checked 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}/src/systems" "${file}")
  feature_folder("${rel}" folder)
  list(FIND order "${folder}" own)
  if(own EQUAL -1 OR (folder STREQUAL "root" AND rel MATCHES "/"))
    list(APPEND faults "src/systems/${rel}: folder \"${folder}\" has no place in the order")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  read_includes("${file}" "${ROOT}/src" inc)
  set(i 0)
  foreach(written IN LISTS inc_written)
    list(GET inc_paths ${i} path)
    math(EXPR i "${i} + 1")
    if(path STREQUAL "?")
      list(APPEND faults "src/systems/${rel}: include through the macro ${written}, whose header this check cannot read: name it")
      continue()
    endif()
    # "systems/week/x.h" is of the folder week, "systems/x.h" a root file.
    if(NOT path MATCHES "^systems/(.+)$")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    if(header MATCHES "^([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
    else()
      set(target "root")
    endif()
    list(FIND order "${target}" other)
    if(other GREATER own)
      set(spelled "")
      if(NOT written STREQUAL "\"systems/${header}\"")
        set(spelled " (written ${written})")
      endif()
      list(APPEND faults
           "src/systems/${rel}: ${folder} includes \"${header}\" of ${target}, which stands above it${spelled}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  list(JOIN order " < " order_text)
  message(FATAL_ERROR "[Layers] a feature folder includes one above it (${order_text}):\n  ${text}")
endif()
message(STATUS "[Layers] ${checked} feature files checked")
