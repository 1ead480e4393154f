# The models' window test: the ModelView scene (the test figure walking, the textured crate, and a
# renderer naming a file that is no model) under a virtual display; its pictures are checked region
# by region by wg_model_view_check, and the broken model must be reported by its file.
# Arguments: XVFB_RUN, WILDGUARD, CHECK (wg_model_view_check), SOURCE (the repository), OUT.
include(${CMAKE_CURRENT_LIST_DIR}/play_under_xvfb.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/assets/models)
file(COPY ${SOURCE}/tests/desktop/window/model_assets/scenes DESTINATION ${OUT}/assets)
file(COPY ${SOURCE}/assets/models/test_figure.glb ${SOURCE}/assets/models/test_crate.glb
  DESTINATION ${OUT}/assets/models)
file(WRITE ${OUT}/assets/models/broken.glb "this file is not a model\n")
wg_play_under_xvfb(output played TIMEOUT 50 ARGS --assets ${OUT}/assets --save ${OUT}/save.db
    play --scene ModelView --input-script ${SOURCE}/tests/desktop/window/model_view.input --window 1280x720)
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the game under Xvfb ended with ${played}")
endif()
if(NOT output MATCHES "/Broken: model: models/broken.glb: not a glTF binary")
  message(FATAL_ERROR "the broken model was not reported by its file")
endif()
file(GLOB shots ${OUT}/walk_*.png)
list(LENGTH shots count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "the input script took ${count} pictures, not 3")
endif()
execute_process(COMMAND ${CHECK} ${shots} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the pictures fail their checks (kept in ${OUT})")
endif()
