# The prop field: writes the 5,000-prop scene, draws it uncapped under a virtual display for a few
# seconds and checks the picture. Batching must hold: far fewer draw calls than props in view.
# The frame rate is printed, not judged (docs/performance/desktop.md holds the figures).
# Arguments: XVFB_RUN, WILDGUARD, CHECK (wg_screens_check), FIELD (wg_prop_field), OUT.
include(${CMAKE_CURRENT_LIST_DIR}/../window/play_under_xvfb.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# MODEL (optional): every prop is that model file instead of a primitive.
execute_process(COMMAND ${FIELD} ${OUT}/assets 5000 ${MODEL} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the prop field could not be written")
endif()
wg_play_under_xvfb(output played TIMEOUT 50 ARGS --assets ${OUT}/assets --save ${OUT}/save.db
    play --uncapped --screenshot ${OUT}/field.png --after 4)
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the game under Xvfb ended with ${played}")
endif()
if(NOT output MATCHES "last frame ([0-9]+) instances in view, ([0-9]+) draw calls")
  message(FATAL_ERROR "the renderer's counts are not in the output")
endif()
set(instances ${CMAKE_MATCH_1})
set(calls ${CMAKE_MATCH_2})
if(instances LESS 1000 OR instances GREATER_EQUAL 5001)
  message(FATAL_ERROR "${instances} instances in view: the field is not culled to the view")
endif()
if(calls GREATER 64)
  message(FATAL_ERROR "${calls} draw calls for ${instances} instances: the props are not batched")
endif()
execute_process(COMMAND ${CHECK} ${OUT}/field.png RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the picture fails its checks (kept in ${OUT})")
endif()
