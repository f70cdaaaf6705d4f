# Checks that the source folders depend one way:
#   common <- core <- record, details <- app
#   common <- widgets <- record, details <- app
# and, inside core/, that each room includes only the rooms below it: the ZIP
# format knows nothing of owners, the file store nothing of ZIP. A file may
# include the project's headers of its own folder and of the folders its
# rule names only. Run as
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# (every build runs it, and ctest as the test "layering"). It also checks
# who includes a form's generated header (see the rule below).
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# A folder, then the folders its files may include besides their own. A
# folder of core/ is named with its room ("core/zip"); "core" alone allows
# every room.
set(rules
  "common|"
  "core/zip|common"
  "core/store|common"
  "core/record|common,core/store"
  "core/details|common,core/store,core/record"
  "core/report|common,core/record"
  "core/backup|common,core/zip,core/store"
  "core/tools|common"
  "core/start|common,core/store,core/backup"
  "widgets|common"
  "record|common,core,widgets"
  "details|common,core,widgets"
  "app|common,core,widgets,record,details"
  "detect|")
set(projectFolders common core widgets record details app detect)

set(faults)
set(ruled)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(LENGTH parts count)
  set(allowed)
  if(count GREATER 1)
    list(GET parts 1 allowedText)
    string(REPLACE "," ";" allowed "${allowedText}")
  endif()
  list(APPEND allowed ${folder})
  list(APPEND ruled ${folder})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "\"([a-z]+)/(([a-z]+)/)?[^/\"]+\"" path "${line}")
      set(top ${CMAKE_MATCH_1})
      set(room ${CMAKE_MATCH_3})
      if(NOT top IN_LIST projectFolders)
        continue()
      endif()
      set(target ${top})
      if(top STREQUAL "core")
        set(target "core/${room}")
      endif()
      if(target IN_LIST allowed OR (top STREQUAL "core" AND "core" IN_LIST allowed))
        continue()
      endif()
      string(STRIP "${line}" line)
      list(APPEND faults "  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

# Every source of core/ lies in a room that has a rule.
file(GLOB coreFiles RELATIVE ${SOURCE_DIR}/core ${SOURCE_DIR}/core/*)
foreach(entry IN LISTS coreFiles)
  if(IS_DIRECTORY ${SOURCE_DIR}/core/${entry})
    if(NOT "core/${entry}" IN_LIST ruled)
      list(APPEND faults "  core/${entry}: a folder of core/ without a rule")
    endif()
  elseif(entry MATCHES "\\.(cpp|h)$")
    list(APPEND faults "  core/${entry}: a source of core/ outside its rooms")
  endif()
endforeach()

# A form's generated header (ui_<Class>.h) is included by the form's own
# class source only (<folder>/<Class>.cpp), never by a header or a test, and
# by the path AUTOUIC declares it under: "<folder>/ui_<Class>.h" in the
# windows' library, whose folders lie below its target's, and "ui_<Class>.h"
# in detect/, whose target is its folder's own. Under another path the
# build does not know the header as generated, and an edited form needs two
# builds.
set(sources)
foreach(folder IN LISTS projectFolders ITEMS tests bench fuzz)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
foreach(file IN LISTS sources)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+/)?ui_[A-Za-z0-9_]+\\.h\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"(([a-z]+)/)?ui_([A-Za-z0-9_]+)\\.h\"" path "${line}")
    set(folder "${CMAKE_MATCH_2}")
    set(class "${CMAKE_MATCH_3}")
    if(folder MATCHES "^(record|details|app)$")
      set(expected "${folder}/${class}.cpp")
    elseif(folder STREQUAL "")
      set(expected "detect/${class}.cpp")
    else()
      set(expected "")
    endif()
    if(NOT name STREQUAL expected)
      string(STRIP "${line}" line)
      list(APPEND faults "  ${name}: ${line} (a generated form header, included by its own class source only, by its folder: see the rule)")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the folders' order (see cmake/CheckLayers.cmake):\n${text}")
endif()
