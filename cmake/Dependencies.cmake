# Third-party libraries. Header-only ones are staged into the build tree for the
# browser build, because em++ must never see /usr/include.
add_library(harvester_deps INTERFACE)

if(EMSCRIPTEN)
  set(STAGED "${CMAKE_BINARY_DIR}/staged-include")
  foreach(lib nlohmann glm stb)
    if(NOT EXISTS "${STAGED}/${lib}")
      if(NOT EXISTS "/usr/include/${lib}")
        message(FATAL_ERROR "/usr/include/${lib} is missing: run tools/deps.sh")
      endif()
      file(COPY "/usr/include/${lib}" DESTINATION "${STAGED}")
    endif()
  endforeach()
  target_include_directories(harvester_deps SYSTEM INTERFACE "${STAGED}")
  target_compile_options(harvester_deps INTERFACE -fexceptions)
  target_link_options(harvester_deps INTERFACE -fexceptions)
  # WebGL 2 through the toolchain's GLFW; resources/ is packaged as /resources.
  # The page's storage code copies strings into the heap, so malloc and free stay exported.
  # Sound through emscripten's OpenAL on Web Audio.
  target_link_options(harvester_deps INTERFACE -lopenal)
  target_link_options(harvester_deps INTERFACE -sUSE_GLFW=3 -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMAX_WEBGL_VERSION=2
    -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources")
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(glm REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
  find_package(glfw3 3.3 REQUIRED)
  find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
  find_package(OpenAL REQUIRED)
  if(NOT EXISTS "/usr/include/stb/stb_truetype.h")
    message(FATAL_ERROR "stb headers are missing: run tools/deps.sh")
  endif()
  set(HARVESTER_STB_INCLUDE /usr/include/stb)
  target_include_directories(harvester_deps SYSTEM INTERFACE ${HARVESTER_STB_INCLUDE})
  target_link_libraries(harvester_deps INTERFACE nlohmann_json::nlohmann_json glm::glm SQLite::SQLite3 Threads::Threads
    glfw ${GLESV2_LIBRARY} ${OPENAL_LIBRARY})
endif()
set(HARVESTER_DEFINITIONS GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_compile_definitions(harvester_deps INTERFACE ${HARVESTER_DEFINITIONS})
