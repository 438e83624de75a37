# Configures a preset and builds its game executable: the set-up step of a
# soak run (cmake -DSOURCE_DIR=... -DPRESET=release -P BuildSoakPreset.cmake).
# CMAKE_BUILD_PARALLEL_LEVEL in the environment bounds the build's jobs.
foreach(step "--preset;${PRESET}" "--build;--preset;${PRESET};--target;harvester")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake ${step} failed (${result})")
  endif()
endforeach()
