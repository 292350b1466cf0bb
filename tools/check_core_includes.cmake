# Layer check of the simulation core, run by CTest:
#   cmake -DROOT=<tree> [-DWIDGETS_DIR=<QtWidgets headers> -DGUI_DIR=<QtGui headers>
#         -DCORE_DIR=<QtCore headers>] -P tools/check_core_includes.cmake
# The core (src/base, src/data, src/systems) runs a whole game headless, so:
#   - it never includes a Qt Widgets header (any header of the QtWidgets folder that
#     QtGui/QtCore do not provide as well, or a path beginning with QtWidgets);
#   - it never includes the interface (src/app, src/dialogs, src/pages, src/ui, src/ui_shell,
#     src/services, src/editor) nor another folder of src/ that is not one of its
#     layers (the music player program src/music_child, the media warm-up program
#     src/media_child, or a folder new to src/);
#   - src/data includes nothing of src/systems, src/base nothing above it.
# Every spelling of an include counts: "x.h", "../x.h" and <x.h> are read as the
# compiler finds them, also after a comment or over a line continuation, in every
# source the compiler may read (.h, .cpp, .inl, .hpp, ...); an include through a macro
# is reported, as its header shows only once the compiler expands it
# (tools/include_lines.cmake). After a build, tools/check_built_includes.cmake holds
# the compiler's own record of what each source read to the same layers.
# Fails with one line per offending include.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}/src")
  message(FATAL_ERROR "[Layers] ROOT must name a source tree with a src folder")
endif()

# The Widgets header names, from the installed headers when known. Qt 6 keeps a few
# forwarding headers there for classes that moved to QtGui (qaction.h, ...); those
# are allowed.
set(widget_headers "")
if(WIDGETS_DIR AND IS_DIRECTORY "${WIDGETS_DIR}")
  file(GLOB widget_headers RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
  foreach(dir IN ITEMS "${GUI_DIR}" "${CORE_DIR}")
    if(IS_DIRECTORY "${dir}")
      file(GLOB elsewhere RELATIVE "${dir}" "${dir}/*")
      if(elsewhere)
        list(REMOVE_ITEM widget_headers ${elsewhere})
      endif()
    endif()
  endforeach()
else()
  set(widget_headers QWidget QApplication QMainWindow QDialog QLabel QPushButton QLineEdit QMessageBox
                     QVBoxLayout QHBoxLayout QGridLayout QScrollArea QFrame qwidget.h qapplication.h)
endif()

include("${CMAKE_CURRENT_LIST_DIR}/include_lines.cmake")

set(core_layers base data systems)
set(interface_layers app dialogs pages ui ui_shell services editor)
# The other folders of src/: those of this tree, and the ones the project is known to
# have (a planted tree holds only its planted files).
file(GLOB src_folders LIST_DIRECTORIES true RELATIVE "${ROOT}/src" "${ROOT}/src/*")
set(other_folders music_child media_child)
foreach(folder IN LISTS src_folders)
  if(IS_DIRECTORY "${ROOT}/src/${folder}" AND NOT folder IN_LIST core_layers AND NOT folder IN_LIST interface_layers)
    list(APPEND other_folders "${folder}")
  endif()
endforeach()

set(folders "")
foreach(layer IN LISTS core_layers)
  list(APPEND folders "${ROOT}/src/${layer}")
endforeach()
source_files(files ${folders})

set(faults "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}" "${file}")
  read_includes("${file}" "${ROOT}/src" inc)
  set(i 0)
  foreach(written IN LISTS inc_written)
    list(GET inc_paths ${i} header)
    math(EXPR i "${i} + 1")
    if(header STREQUAL "?")
      list(APPEND faults "${rel}: include through the macro ${written}, whose header this check cannot read: name it")
      continue()
    endif()
    if(written MATCHES "^<(.+)>$")
      set(name "${CMAKE_MATCH_1}")
      if(name MATCHES "^QtWidgets(/|$)" OR name IN_LIST widget_headers)
        list(APPEND faults "${rel}: Widgets header ${written}")
        continue()
      endif()
    endif()
    if(NOT header MATCHES "^([^/]+)/")
      continue()
    endif()
    set(folder "${CMAKE_MATCH_1}")
    include_shown("${written}" "${header}" shown)
    if(folder IN_LIST interface_layers)
      list(APPEND faults "${rel}: interface header ${shown}")
    elseif(folder IN_LIST other_folders)
      list(APPEND faults "${rel}: header of src/${folder}, outside the core's layers, ${shown}")
    elseif(rel MATCHES "^src/data/" AND folder STREQUAL "systems")
      list(APPEND faults "${rel}: data layer includes ${shown}")
    elseif(rel MATCHES "^src/base/" AND folder MATCHES "^(data|systems)$")
      list(APPEND faults "${rel}: base layer includes ${shown}")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "[Layers] the core includes what it must not:\n  ${text}")
endif()
message(STATUS "[Layers] ${checked} core files checked")
