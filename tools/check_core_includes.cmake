# Layer check of the simulation core, run by CTest:
#   cmake -DROOT=<tree> [-DWIDGETS_DIR=<QtWidgets headers> -DGUI_DIR=<QtGui headers>
#         -DCORE_DIR=<QtCore headers>] -P tools/check_core_includes.cmake
# The core (src/base, src/data, src/systems) runs a whole game headless, so:
#   - it never includes a Qt Widgets header (any header of the QtWidgets folder that
#     QtGui/QtCore do not provide as well, or a path beginning with QtWidgets);
#   - it never includes the interface (src/app, src/dialogs, src/pages, src/ui, src/ui_shell,
#     src/services, src/editor);
#   - src/data includes nothing of src/systems, src/base nothing above it.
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

set(files "")
foreach(layer base data systems)
  file(GLOB_RECURSE found "${ROOT}/src/${layer}/*.h" "${ROOT}/src/${layer}/*.cpp")
  list(APPEND files ${found})
endforeach()

set(faults "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${ROOT}" "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "^QtWidgets(/|$)" OR header IN_LIST widget_headers)
        list(APPEND faults "${rel}: Widgets header <${header}>")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      string(REGEX REPLACE "^(\\.\\./)+" "" header "${CMAKE_MATCH_1}")
      if(header MATCHES "^(app|dialogs|pages|ui|ui_shell|services|editor)/")
        list(APPEND faults "${rel}: interface header \"${header}\"")
      elseif(rel MATCHES "^src/data/" AND header MATCHES "^systems/")
        list(APPEND faults "${rel}: data layer includes \"${header}\"")
      elseif(rel MATCHES "^src/base/" AND header MATCHES "^(data|systems)/")
        list(APPEND faults "${rel}: base layer includes \"${header}\"")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "[Layers] the core includes what it must not:\n  ${text}")
endif()
message(STATUS "[Layers] ${checked} core files checked")
