# Saving from the inspector and hot reload, in the window: on a copy of the assets, the ranger's
# speed saved from level 1 changes one line of his prefab and reloads the running scene; the debug
# shapes draw; a scene file broken while the game runs is reported, and the game runs on.
# Arguments: XVFB_RUN, WILDGUARD, ASSETS, SCRIPT, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${ASSETS}/ DESTINATION ${OUT}/assets)
set(ENV{SDL_AUDIODRIVER} dummy)
# The helper waits for the script's marker picture, then breaks the play scene's file. It runs
# alongside the game (its output, none, is the game's input).
execute_process(
  COMMAND sh -c "i=0; while [ ! -f broken_next.png ] && [ $i -lt 400 ]; do sleep 0.2; i=$((i+1)); done; printf '{ \"objects\": [ ' > assets/scenes/GamePlay.json"
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD}
    --seed 5 --assets ${OUT}/assets --save ${OUT}/save.db
    play --level 1 --input-script ${SCRIPT}
  WORKING_DIRECTORY ${OUT}
  TIMEOUT 90
  RESULT_VARIABLE played
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the session ended with ${played}")
endif()
foreach(said IN ITEMS
    "inspector: saved /LevelParent/Level1/Player#RigidbodyCharacter moveSpeed to prefabs/Ranger.json"
    "hot reload: scene GamePlay reloaded (prefabs/Ranger.json changed)"
    "hot reload: scenes/GamePlay.json changed, and scene GamePlay keeps running as it was: scenes/GamePlay.json:1:"
    "debug shape lines a frame")
  string(FIND "${output}" "${said}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the game did not say \"${said}\"")
  endif()
endforeach()
# The prefab's one changed number is all that differs from the game's own file.
file(READ ${ASSETS}/prefabs/Ranger.json original)
file(READ ${OUT}/assets/prefabs/Ranger.json saved)
string(REPLACE "\"RigidbodyCharacter\",\n      \"fields\": {\n        \"moveSpeed\": 4\n"
               "\"RigidbodyCharacter\",\n      \"fields\": {\n        \"moveSpeed\": 10\n" expected "${original}")
if(expected STREQUAL original)
  message(FATAL_ERROR "the ranger's prefab no longer writes his speed as this test expects")
endif()
if(NOT saved STREQUAL expected)
  message(FATAL_ERROR "the saved prefab differs from the game's in more than the speed:\n${saved}")
endif()
