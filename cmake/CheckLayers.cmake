# Checks that the source folders depend one way:
#   common <- core <- widgets <- record <- details <- app
# A file may include the project's headers of its own folder and of the
# folders below it only. Run as
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# (every build runs it, and ctest as the test "layering").
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Folder, then the project folders its files must not include.
set(rules
  "common|core|widgets|record|details|app|detect"
  "core|widgets|record|details|app|detect"
  "widgets|record|details|app|detect"
  "record|details|app|detect"
  "details|app|detect")

set(faults)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(JOIN parts "|" forbidden)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      string(STRIP "${line}" line)
      list(APPEND faults "  ${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the folders' order "
                      "(common <- core <- widgets <- record <- details <- app):\n${text}")
endif()
