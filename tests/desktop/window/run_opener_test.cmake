# The desktop opens addresses: plays the game under a virtual display, presses the privacy panel's
# Open button, and checks that the opener found on PATH got the policy's address. A stand-in
# "xdg-open" put first on PATH records its arguments, so no browser is started.
# Arguments: XVFB_RUN, WILDGUARD, ASSETS, SCRIPT and OUT (a scratch folder).
include(${CMAKE_CURRENT_LIST_DIR}/play_under_xvfb.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/bin)
file(WRITE ${OUT}/bin/xdg-open "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"${OUT}/opened.txt\"\n")
file(CHMOD ${OUT}/bin/xdg-open PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
set(ENV{PATH} "${OUT}/bin:$ENV{PATH}")
wg_play_under_xvfb(output played TIMEOUT 45 ARGS --assets ${ASSETS} --save ${OUT}/save.db
    play --input-script ${SCRIPT})
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the game under Xvfb ended with ${played}")
endif()
if(NOT output MATCHES "desktop: window open")
  message(FATAL_ERROR "no window was opened")
endif()
# The opener runs detached; give it a moment to write.
foreach(i RANGE 20)
  if(EXISTS ${OUT}/opened.txt)
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
if(NOT EXISTS ${OUT}/opened.txt)
  message(FATAL_ERROR "the desktop handed no address to xdg-open")
endif()
file(READ ${OUT}/opened.txt opened)
if(NOT opened STREQUAL "https://wildguard.example/privacy\n")
  message(FATAL_ERROR "xdg-open was given \"${opened}\", not the privacy policy's address")
endif()
