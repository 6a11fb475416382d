# The test library's folders point down: ui/ uses elements/ and data/, elements/ uses data/, never
# the other way, and every include of one of the library's headers names its folder
# ("ui/XQuery.h"), so that the direction can be read from the includes. Run with
# -DLIBRARY=<the ZeltorTests folder>; fails naming every include of data/ that names a header of
# elements/ or ui/, every include of elements/ that names one of ui/, and every include of a
# header of the library that does not name its folder.

set(folders data elements ui)
set(violations "")
file(GLOB_RECURSE sources "${LIBRARY}/*.h" "${LIBRARY}/*.cpp")
foreach(source ${sources})
  file(RELATIVE_PATH shown "${LIBRARY}" "${source}")
  get_filename_component(user "${shown}" DIRECTORY)
  file(STRINGS "${source}" lines REGEX "^#include \"")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" included "${line}")
    get_filename_component(folder "${included}" DIRECTORY)
    if(folder STREQUAL "")
      foreach(candidate ${folders})
        if(EXISTS "${LIBRARY}/${candidate}/${included}")
          string(APPEND violations "\n  ${shown} includes \"${included}\" without its folder (${candidate}/)")
        endif()
      endforeach()
    elseif((user STREQUAL "data" AND (folder STREQUAL "elements" OR folder STREQUAL "ui"))
           OR (user STREQUAL "elements" AND folder STREQUAL "ui"))
      string(APPEND violations "\n  ${shown} includes \"${included}\" of ${folder}/")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "A folder of the test library uses one above it, or an include does not name its folder:${violations}")
endif()
