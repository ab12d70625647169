# Every test process gets an ALSA configuration whose default device is the
# null device (the machines that run the tests have no sound card), turns
# message boxes into stderr lines so that no automated run blocks on one, and
# keeps its loopback downloads away from any proxy the machine names.
set(TAVROK_ALSA_NULL_CONF "${CMAKE_BINARY_DIR}/alsa-null.conf")
file(WRITE "${TAVROK_ALSA_NULL_CONF}" "pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
set(TAVROK_TEST_ENVIRONMENT
  "ALSA_CONFIG_PATH=${TAVROK_ALSA_NULL_CONF}"
  "TAVROK_HEADLESS=1"
  "no_proxy=127.0.0.1,localhost"
  "NO_PROXY=127.0.0.1,localhost"
  "TAVROK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "TAVROK_STAGE_DIR=${TAVROK_STAGE_DIR}")

include(GoogleTest)

# Test programs whose code runs threads opt into the ThreadSanitizer run
# (`make tsan`) with the THREADS flag: their tests carry the label `threads`
# and the programs join the target that run builds.
add_custom_target(tavrok_thread_tests)

# tavrok_add_gtest(<target> <sources...> [THREADS] LIBS <libraries...>)
function(tavrok_add_gtest target)
  cmake_parse_arguments(ARG "THREADS" "" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # The discovered tests' properties lose list separators on the way, so the
  # environment goes in through the test launcher instead: every discovered
  # test runs as `env VAR=... <test binary>`.
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "/usr/bin/env;${TAVROK_TEST_ENVIRONMENT}")
  if(ARG_THREADS)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS threads)
    add_dependencies(tavrok_thread_tests ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# tavrok_add_bench(<target> <sources...> LIBS <libraries...> SMOKE_ARGS <args...>)
# Benchmarks build into build/bench/; the test run starts each once, briefly,
# as a smoke test and never judges its timings.
function(tavrok_add_bench target)
  cmake_parse_arguments(ARG "" "" "LIBS;SMOKE_ARGS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TAVROK_BENCH_DIR}")
  add_test(NAME bench-smoke.${target} COMMAND ${target} ${ARG_SMOKE_ARGS}
           WORKING_DIRECTORY "${TAVROK_STAGE_DIR}")
  set_tests_properties(bench-smoke.${target} PROPERTIES
    ENVIRONMENT "${TAVROK_TEST_ENVIRONMENT}" LABELS bench)
endfunction()
