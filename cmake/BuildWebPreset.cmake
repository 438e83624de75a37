# Configures and builds the `web` preset from SOURCE_DIR: the set-up step of
# the browser test (cmake -DSOURCE_DIR=... -P BuildWebPreset.cmake).
if(NOT DEFINED ENV{NODE_PATH})
  # The toolchain's JS optimiser finds acorn there.
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
foreach(step "--preset;web" "--build;--preset;web")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake ${step} failed (${result}): run tools/deps.sh for the emscripten toolchain")
  endif()
endforeach()
