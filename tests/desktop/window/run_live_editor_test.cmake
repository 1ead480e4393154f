# The live inspector: a session in level 1 opens it with F1 and sets the ranger's speed there; the
# ranger then walks forward for a second. The edit must be logged and take effect: the prefab's
# 4 m/s becomes 10 m/s, checked above 6. Where he got to, and in how many frames, is read from the
# recording F9 closes.
# Arguments: XVFB_RUN, WILDGUARD, ASSETS, SCRIPT, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
set(recording ${OUT}/session.scenario)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD}
    --seed 5 --assets ${ASSETS} --save ${OUT}/save.db
    play --record ${recording} --input-script ${SCRIPT}
  WORKING_DIRECTORY ${OUT}
  TIMEOUT 75
  RESULT_VARIABLE played
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the session ended with ${played}")
endif()
if(NOT output MATCHES "inspector: /LevelParent/Level1/Player#RigidbodyCharacter moveSpeed = 10")
  message(FATAL_ERROR "the inspector did not set the ranger's speed")
endif()
file(READ ${recording} recorded)
# The recording notes the edit where it was made, since a replay does not make it.
string(FIND "${recorded}" "# the inspector set /LevelParent/Level1/Player#RigidbodyCharacter moveSpeed = 10 here" noted)
if(noted EQUAL -1)
  message(FATAL_ERROR "the recording does not note the inspector's edit:\n${recorded}")
endif()
if(NOT recorded MATCHES "expect position /LevelParent/Level1/Player ([-0-9.e+]+) ([-0-9.e+]+) ([-0-9.e+]+)")
  message(FATAL_ERROR "the recording holds no position of the ranger:\n${recorded}")
endif()
set(z ${CMAKE_MATCH_3})
# The walk's length in frames, from the recording: a loaded machine runs fewer frames a second, and
# the game steps a fixed 1/60 s a frame while recording, so the speed is judged per frame.
string(FIND "${recorded}" "key down W" from)
string(FIND "${recorded}" "key up W" to)
if(from EQUAL -1 OR to LESS from)
  message(FATAL_ERROR "the recording holds no walk")
endif()
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${recorded}" ${from} ${length} walk)
string(REGEX MATCHALL "frames [0-9]+" counts "${walk}")
set(frames 0)
foreach(c IN LISTS counts)
  string(REPLACE "frames " "" n "${c}")
  math(EXPR frames "${frames} + ${n}")
endforeach()
# z in centimetres (cmake's arithmetic has whole numbers only); a position near 0 reads as 0.
if(z MATCHES "^([0-9]+)\\.([0-9])([0-9])")
  math(EXPR cm "${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2} * 10 + ${CMAKE_MATCH_3}")
elseif(z MATCHES "^([0-9]+)\\.([0-9])$")
  math(EXPR cm "${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2} * 10")
elseif(z MATCHES "^[0-9]+$")
  math(EXPR cm "${z} * 100")
else()
  set(cm 0)
endif()
message("the ranger walked ${z} m in ${frames} frames")
if(frames LESS 10)
  message(FATAL_ERROR "the walk lasted only ${frames} frames")
endif()
# Centimetres a second at 60 frames a second: 4 m/s is 400, 10 m/s 1000.
math(EXPR speed "${cm} * 60 / ${frames}")
if(speed LESS 600)
  message(FATAL_ERROR "the ranger walked at ${speed} cm/s: the speed set in the inspector did not take effect")
endif()
