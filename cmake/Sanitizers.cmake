# Sanitizer builds, each in a build folder of its own (`make sanitize`,
# `make tsan`): TAVROK_SANITIZE=address instruments every program and test
# with AddressSanitizer, its leak checker and UndefinedBehaviorSanitizer;
# TAVROK_SANITIZE=thread with ThreadSanitizer. The run-time options and the
# suppression files (tests/sanitize/) come in through the environment.
# -O1 keeps the instrumented runs short while the reports stay readable.
set(TAVROK_SANITIZE "" CACHE STRING "Sanitizer build: empty, address (with undefined) or thread")
set_property(CACHE TAVROK_SANITIZE PROPERTY STRINGS "" address thread)

if(TAVROK_SANITIZE STREQUAL "address")
  set(tavrok_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(TAVROK_SANITIZE STREQUAL "thread")
  set(tavrok_sanitize_flags -fsanitize=thread)
elseif(NOT TAVROK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "TAVROK_SANITIZE must be empty, address or thread, not '${TAVROK_SANITIZE}'")
endif()

if(tavrok_sanitize_flags)
  add_compile_options(${tavrok_sanitize_flags} -fno-omit-frame-pointer -O1 -g)
  # The instrumentation hides enough from the flow analysis that the standard
  # library's regex code draws false "may be used uninitialised" warnings.
  add_compile_options(-Wno-maybe-uninitialized)
  add_link_options(${tavrok_sanitize_flags})
endif()
