# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the tree is not in the house style (.clang-format).
# Run as: cmake -DCLANG_FORMAT=... -DSOURCE_DIR=... -P format.cmake
set(files)
foreach(dir app core gui tests bench tools)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format: the files above are not formatted; run clang-format -i on them")
endif()
message(STATUS "${count} C++ files formatted")
