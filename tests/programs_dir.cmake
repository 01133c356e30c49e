# Read by ctest before it runs any test: a relative PROGRAMS_DIR is taken from the folder that
# ctest was started in (as the shell's PWD tells it), and a folder that does not exist is
# refused before any test runs.
set(given "$ENV{PROGRAMS_DIR}")
if(NOT given STREQUAL "")
  set(caller "$ENV{PWD}")
  if(NOT IS_ABSOLUTE "${caller}")
    set(caller "${CMAKE_CURRENT_LIST_DIR}")
  endif()
  cmake_path(ABSOLUTE_PATH given BASE_DIRECTORY "${caller}" NORMALIZE
             OUTPUT_VARIABLE programs_dir)
  if(NOT IS_DIRECTORY "${programs_dir}")
    message(FATAL_ERROR "PROGRAMS_DIR=${given}: no such folder (${programs_dir}); no test run")
  endif()
  set(ENV{PROGRAMS_DIR} "${programs_dir}")
endif()
