# Lists every header each program entry reads, as the compiler sees them, and fails when one
# belongs to a front end's system library (curses, SDL). A header the build writes (the web's
# page_codes.h, made only by the browser build) is listed as missing rather than failing (-MG).
file(GLOB entries ${SOURCE_DIR}/src/main/*.cpp)
foreach(entry ${entries})
  execute_process(COMMAND ${COMPILER} -std=c++20 -M -MG -I${SOURCE_DIR}/src -I${SOURCE_DIR} ${entry}
                  OUTPUT_VARIABLE headers ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot list the headers of ${entry}: ${errors}")
  endif()
  if(headers MATCHES "(n?curses[^ ]*\\.h|term\\.h|SDL[^ ]*\\.h)")
    message(FATAL_ERROR "${entry} includes ${CMAKE_MATCH_1}")
  endif()
  message(STATUS "${entry}: no front end's library")
endforeach()
