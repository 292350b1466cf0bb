# Order check of the feature folders of the simulation core, run by CTest:
#   cmake -DROOT=<tree> -P tools/check_feature_order.cmake
# The folders of src/systems stand in one order, from the bottom up. A file of a
# folder includes the headers of its own folder and of the folders below it, never
# of one above it, so no two features include each other:
#   common   the vocabulary every feature shares (the week's records and context,
#            the money log, the skill bonuses, the career reads other features make)
#   world    travel, tours and the world map
#   music    catalog, production, remixes, charts, the genre market
#   economy  shops, stores, loans, the finance page's figures
#   editor   the content editor's rules
#   gigs     bookings, offers, sets, the calendar, own events
#   career   skills, label, residency, network, social, the career's views
#   week     the weekly step, which runs every feature's hook, and its reports
#   save     the save files, which write and read every feature's state
# The files at the root of src/systems (the game state, action results, tones,
# caches) are not a feature; the game state holds every feature's state.
# A folder missing from the list fails as well, so a new feature gets its place.
# Fails with one line per offending include.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}/src")
  message(FATAL_ERROR "[Layers] ROOT must name a source tree with a src folder")
endif()

set(order common world music economy editor gigs career week save)

file(GLOB_RECURSE files "${ROOT}/src/systems/*.h" "${ROOT}/src/systems/*.cpp")
set(faults "")
set(checked 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}/src/systems" "${file}")
  if(NOT rel MATCHES "^([^/]+)/")
    continue()  # a file at the root
  endif()
  set(folder "${CMAKE_MATCH_1}")
  list(FIND order "${folder}" own)
  if(own EQUAL -1)
    list(APPEND faults "src/systems/${rel}: folder \"${folder}\" has no place in the order")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    # "systems/week/x.h", and the relative forms "../week/x.h" of a neighbour.
    string(REGEX REPLACE "^(\\.\\./)+" "" header "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^systems/" "" header "${header}")
    if(NOT header MATCHES "^([^/]+)/")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    list(FIND order "${target}" other)
    if(other GREATER own)
      list(APPEND faults "src/systems/${rel}: ${folder} includes \"${header}\" of ${target}, which stands above it")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  list(JOIN order " < " order_text)
  message(FATAL_ERROR "[Layers] a feature folder includes one above it (${order_text}):\n  ${text}")
endif()
message(STATUS "[Layers] ${checked} feature files checked")
