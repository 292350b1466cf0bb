# Builds the manuals from a copy of the checkout that cannot be written, in a build
# folder of its own, and checks that they land in that build folder's assets folder
# (where the program looks for them, beside links to the checkout's assets) and that
# the checkout is left exactly as it was. The run as root may write anywhere, so the
# copy's file list before and after the build is compared as well.
# Usage: cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#        -P check_readonly_build.cmake
set(copy "${WORK_DIR}/checkout")
set(build "${WORK_DIR}/build")
if(EXISTS "${WORK_DIR}")
  file(CHMOD_RECURSE "${WORK_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
  file(REMOVE_RECURSE "${WORK_DIR}")
endif()
file(MAKE_DIRECTORY "${copy}")
# What a configure reads; manuals an older build left in the checkout are not copied.
foreach(entry CMakeLists.txt CHANGELOG.md CHANGELOG.de.md src tests bench tools docs assets userdata fuzz)
  if(EXISTS "${SOURCE_DIR}/${entry}")
    file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${copy}"
         PATTERN Spielanleitung.pdf EXCLUDE PATTERN Game_Manual_EN.pdf EXCLUDE)
  endif()
endforeach()
file(CHMOD_RECURSE "${copy}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     FILE_PERMISSIONS OWNER_READ GROUP_READ)
file(GLOB_RECURSE before LIST_DIRECTORIES true "${copy}/*")

function(give_back)
  file(CHMOD_RECURSE "${WORK_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
endfunction()
function(fail text)
  give_back()
  message(FATAL_ERROR "${text}")
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${copy}" -B "${build}" -G "${GENERATOR}"
                        -DCMAKE_BUILD_TYPE=RelWithDebInfo
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("configure of a read-only checkout failed (${rc}): ${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target manuals
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("the manuals of a read-only checkout did not build (${rc}): ${out} ${err}")
endif()

file(GLOB_RECURSE after LIST_DIRECTORIES true "${copy}/*")
if(NOT before STREQUAL after)
  list(REMOVE_ITEM after ${before})
  fail("the build wrote into the checkout: ${after}")
endif()
foreach(manual Spielanleitung.pdf Game_Manual_EN.pdf)
  set(pdf "${build}/assets/${manual}")
  if(IS_SYMLINK "${pdf}" OR NOT EXISTS "${pdf}")
    fail("no ${manual} built into ${build}/assets")
  endif()
  file(READ "${pdf}" head LIMIT 5 HEX)
  if(NOT head STREQUAL "255044462d")  # "%PDF-"
    fail("${pdf} is no PDF")
  endif()
endforeach()
# The program in the build folder reads the checkout's assets through the same folder.
if(NOT EXISTS "${build}/assets/lang/de.json")
  fail("${build}/assets does not reach the checkout's assets")
endif()
give_back()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "manuals built into ${build}/assets, the checkout untouched")
