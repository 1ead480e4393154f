# Takes pictures of the level selection, with levels 1 to 5 open and on a first run (level 1 open
# alone), and of the ranger store, three seconds after each opens under a virtual display, then checks them
# with CHECK (wg_menu_pictures_check).
# Arguments: XVFB_RUN, WILDGUARD, CHECK, SAVE_CHECK, SOURCE (the repository), ASSETS, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
# name|scene|save values ("," separated; "-": none, a first run)
set(runs "open|LevelSelection|levels_0_0=1,levels_0_1=1,levels_0_2=1,levels_0_3=1,levels_0_4=1"
         "locked|LevelSelection|-" "store|PlayerStore|-")
set(shots)
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 name)
  list(GET parts 1 scene)
  list(GET parts 2 values)
  file(REMOVE ${OUT}/${name}.db)
  if(NOT values STREQUAL "-")
    string(REPLACE "," ";" words "${values}")
    execute_process(COMMAND ${SAVE_CHECK} ${OUT}/${name}.db set ${words} RESULT_VARIABLE seeded)
    if(NOT seeded EQUAL 0)
      message(FATAL_ERROR "the saved store for ${name} could not be set up")
    endif()
  endif()
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD} --assets ${ASSETS} --save ${OUT}/${name}.db
      play --scene ${scene} --window 1280x720 --screenshot ${OUT}/${name}.png --after 3
    WORKING_DIRECTORY ${OUT}
    TIMEOUT 60
    RESULT_VARIABLE played
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT played EQUAL 0 OR NOT EXISTS ${OUT}/${name}.png)
    message("${output}")
    message(FATAL_ERROR "${scene} (${name}) gave no picture (the game ended with ${played})")
  endif()
  if(output MATCHES "interface picture")
    message("${output}")
    message(FATAL_ERROR "${scene} (${name}): an interface picture could not be drawn")
  endif()
  list(APPEND shots ${OUT}/${name}.png)
endforeach()
# A scene of three pictures: one found, one missing, one that is no PNG. The two that cannot be
# drawn are each named once in the log (not once a frame) and drawn as their plain rectangles.
file(MAKE_DIRECTORY ${OUT}/fallback/textures)
file(COPY ${SOURCE}/tests/desktop/menus/assets/scenes DESTINATION ${OUT}/fallback)
file(COPY ${ASSETS}/textures/levels/level01.png DESTINATION ${OUT}/fallback/textures)
file(WRITE ${OUT}/fallback/textures/broken.png "this file is not a picture\n")
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD} --assets ${OUT}/fallback --save ${OUT}/fallback.db
    play --scene Pictures --window 1280x720 --screenshot ${OUT}/fallback.png --after 2
  WORKING_DIRECTORY ${OUT}
  TIMEOUT 60
  RESULT_VARIABLE played
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT played EQUAL 0 OR NOT EXISTS ${OUT}/fallback.png)
  message(FATAL_ERROR "the pictures' scene gave no picture (the game ended with ${played})")
endif()
foreach(file IN ITEMS missing broken)
  string(REGEX MATCHALL "interface picture textures/${file}.png" named "${output}")
  list(LENGTH named times)
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "textures/${file}.png was named ${times} times in the log, not once")
  endif()
endforeach()
if(output MATCHES "interface picture textures/level01.png")
  message(FATAL_ERROR "the picture that is there was reported")
endif()
list(APPEND shots ${OUT}/fallback.png)
execute_process(COMMAND ${CHECK} --print ${shots} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the menus' pictures fail their checks (kept in ${OUT})")
endif()
