# Runs wildguard scenario on files that fail on purpose and compares its report (without the log
# excerpts, which are indented) with the expected one, and its exit status with 1.
execute_process(COMMAND ${WILDGUARD} scenario tests/runner/reports/failures.scenario
                        tests/runner/reports/bad_lines.scenario tests/runner/reports/error_line.scenario
                        tests/runner/reports/seen_failures.scenario
                        tests/scenarios/demo_button.scenario
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
string(REGEX REPLACE "(^|\n)  [^\n]*" "" report "${out}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/expected.txt expected)
if(NOT report STREQUAL expected)
  message(FATAL_ERROR "report differs.\n--- expected\n${expected}--- found\n${report}")
endif()
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "exit status ${rc}, expected 1")
endif()
