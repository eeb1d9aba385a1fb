# Run after a test program is linked (cmake -P): lists its cases and registers the program as a
# few ctest entries, each running one share of the cases in one process (GoogleTest's sharding),
# so Qt's start-up and the database template are paid once per share, not once per case, while
# ctest -j still spreads the shares over the machine's cores.
#   PROGRAM  the test program          AREA  its area (the entries' label and name)
#   OUT      the ctest file written    PER_SHARD  cases per share
#   LOCK     a resource lock each entry holds (optional)
#   ENV      the entries' environment, a list joined with "|"
string(REPLACE "|" ";" env "${ENV}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()
# A case is an indented line under its suite's line.
string(REGEX MATCHALL "\n  [^\n]+" cases "\n${listing}")
list(LENGTH cases count)
math(EXPR shards "(${count} + ${PER_SHARD} - 1) / ${PER_SHARD}")
if(shards LESS 1)
  set(shards 1)
endif()

set(lines "# ${count} cases of ${PROGRAM} in ${shards} processes\n")
math(EXPR last "${shards} - 1")
foreach(index RANGE ${last})
  math(EXPR n "${index} + 1")
  set(name "${AREA}.${n}of${shards}")
  # Share i holds cases i, i + shards, ...: a suite's slow cases spread over the shares.
  math(EXPR share "(${count} - ${index} + ${shards} - 1) / ${shards}")
  string(APPEND lines "add_test([=[${name}]=] [=[${PROGRAM}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES LABELS [=[${AREA}]=] COST ${share}"
    " ENVIRONMENT [=[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${env}]=]")
  if(LOCK)
    string(APPEND lines " RESOURCE_LOCK [=[${LOCK}]=]")
  endif()
  string(APPEND lines ")\n")
endforeach()
file(WRITE "${OUT}" "${lines}")
