# Installs the build into a fresh prefix and checks what a user meets there: an
# executable bin/morvane that starts the program (--version) with an empty HOME, the
# two manuals in the installed assets folder, and a prefix that the run leaves as it was.
# Usage: cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch folder> -P check_install.cmake
set(prefix "${WORK_DIR}/prefix")
set(home "${WORK_DIR}/home")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${home}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
set(entry "${prefix}/bin/morvane")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no ${entry} after the install")
endif()
if(IS_DIRECTORY "${entry}")
  message(FATAL_ERROR "${entry} is a folder")
endif()
execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
  message(FATAL_ERROR "${entry} is not executable")
endif()
# The manuals the build made sit in the installed assets folder, where the program
# looks for them.
foreach(manual Spielanleitung.pdf Game_Manual_EN.pdf)
  set(pdf "${prefix}/lib/morvane/assets/${manual}")
  if(IS_SYMLINK "${pdf}" OR NOT EXISTS "${pdf}")
    message(FATAL_ERROR "no ${manual} in ${prefix}/lib/morvane/assets")
  endif()
  file(READ "${pdf}" head LIMIT 5 HEX)
  if(NOT head STREQUAL "255044462d")  # "%PDF-"
    message(FATAL_ERROR "${pdf} is no PDF")
  endif()
endforeach()
file(GLOB_RECURSE before LIST_DIRECTORIES true "${prefix}/*")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}" QT_QPA_PLATFORM=offscreen "${entry}" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0 OR NOT out MATCHES "v[0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "${entry} --version gave ${rc}: ${out} ${err}")
endif()
file(GLOB_RECURSE after LIST_DIRECTORIES true "${prefix}/*")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the run wrote into the prefix")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "bin/morvane: ${out}")
