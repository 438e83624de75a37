# The layers of the engine and the game, as listed in cmake/layers.json: each
# is a library of its folders' sources (picked up by folder, so adding a file
# needs no CMake edit) that links only the layers named below it. Before any
# of them is compiled, a build step fails when a file includes a layer above
# its own or two folders include each other (tools/checks/include_graph.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(HARVESTER_LAYERS_FILE "${CMAKE_SOURCE_DIR}/cmake/layers.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HARVESTER_LAYERS_FILE}")
file(READ "${HARVESTER_LAYERS_FILE}" layers_json)

file(GLOB_RECURSE layer_check_inputs CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/engine/*.h" "${CMAKE_SOURCE_DIR}/engine/*.cpp"
  "${CMAKE_SOURCE_DIR}/game/*.h" "${CMAKE_SOURCE_DIR}/game/*.cpp")
set(layer_stamp "${CMAKE_BINARY_DIR}/layers.checked")
add_custom_command(OUTPUT "${layer_stamp}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/checks/include_graph.py"
    --root "${CMAKE_SOURCE_DIR}" --layers "${HARVESTER_LAYERS_FILE}" --stamp "${layer_stamp}"
  DEPENDS ${layer_check_inputs} "${HARVESTER_LAYERS_FILE}" "${CMAKE_SOURCE_DIR}/tools/checks/include_graph.py"
  COMMENT "Checking the include graph against the layers"
  VERBATIM)
add_custom_target(harvester_layer_check DEPENDS "${layer_stamp}")

string(JSON layer_count LENGTH "${layers_json}" layers)
math(EXPR last_layer "${layer_count} - 1")
# Folders named below a first-level folder (game/ui/kit) are layers' own:
# the enclosing folder's library leaves their sources out.
set(nested_folders)
foreach(i RANGE ${last_layer})
  string(JSON folder_count LENGTH "${layers_json}" layers ${i} folders)
  math(EXPR last_folder "${folder_count} - 1")
  foreach(j RANGE ${last_folder})
    string(JSON folder GET "${layers_json}" layers ${i} folders ${j})
    if(folder MATCHES "^[^/]+/[^/]+/")
      list(APPEND nested_folders ${folder})
    endif()
  endforeach()
endforeach()
foreach(i RANGE ${last_layer})
  string(JSON name GET "${layers_json}" layers ${i} name)
  set(folders)
  string(JSON folder_count LENGTH "${layers_json}" layers ${i} folders)
  math(EXPR last_folder "${folder_count} - 1")
  foreach(j RANGE ${last_folder})
    string(JSON folder GET "${layers_json}" layers ${i} folders ${j})
    # A single file (the game's main.cpp) belongs to an executable, not to the library.
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${folder}")
      list(APPEND folders ${folder})
    endif()
  endforeach()
  set(below)
  string(JSON below_count ERROR_VARIABLE no_below LENGTH "${layers_json}" layers ${i} below)
  if(NOT no_below AND below_count GREATER 0)
    math(EXPR last_below "${below_count} - 1")
    foreach(j RANGE ${last_below})
      string(JSON lower GET "${layers_json}" layers ${i} below ${j})
      list(APPEND below ${lower})
    endforeach()
  endif()

  harvester_sources(layer_sources ${folders})
  foreach(nested ${nested_folders})
    list(FIND folders ${nested} own)
    if(own EQUAL -1)
      list(FILTER layer_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${nested}/")
    endif()
  endforeach()
  if(layer_sources)
    add_library(${name} STATIC ${layer_sources})
    set(scope PUBLIC)
  else()
    # A layer of headers only (or of folders still to come).
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  add_dependencies(${name} harvester_layer_check)
  if(below)
    target_link_libraries(${name} ${scope} ${below})
  else()
    target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} ${scope} harvester_deps harvester_warnings)
    target_compile_definitions(${name} ${scope} HARVESTER_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
  endif()
endforeach()
