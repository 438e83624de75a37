# The browser side of the build. In the browser build: the page shell is
# copied next to harvester.js so the build folder can be served as it is.
# In the native build: the browser test, which first builds the web preset.
set(HARVESTER_WEB_SHELL index.html shell.css shell.js manifest.webmanifest icon.svg)

if(EMSCRIPTEN)
  set(shell_outputs)
  foreach(file ${HARVESTER_WEB_SHELL})
    add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${file}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${file}" "${CMAKE_BINARY_DIR}/${file}"
      DEPENDS "${CMAKE_SOURCE_DIR}/web/${file}")
    list(APPEND shell_outputs "${CMAKE_BINARY_DIR}/${file}")
  endforeach()
  add_custom_target(web_shell ALL DEPENDS ${shell_outputs})
  # The service worker's version is a hash of what it caches, written after
  # every build: a changed game or page is a new version that replaces the cache.
  set(cached ${HARVESTER_WEB_SHELL} harvester.js harvester.wasm harvester.data)
  string(REPLACE ";" "," cached "${cached}")
  add_custom_target(web_service_worker ALL
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -DDIR=${CMAKE_BINARY_DIR} -DFILES=${cached}
      -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    COMMENT "Writing sw.js")
  add_dependencies(web_service_worker harvester web_shell)
elseif(HARVESTER_TESTS)
  # Always run: the build is incremental, so an up-to-date tree costs seconds.
  add_test(NAME web_build
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P "${CMAKE_SOURCE_DIR}/cmake/BuildWebPreset.cmake")
  # The longest case: it starts first.
  set_tests_properties(web_build PROPERTIES FIXTURES_SETUP web_build TIMEOUT 900 COST 200)
  # `node` is looked up on PATH when the test runs; a machine without it fails the test.
  add_test(NAME browser_test
    COMMAND node "${CMAKE_SOURCE_DIR}/web/test/browser_test.mjs" "${CMAKE_SOURCE_DIR}/build/web")
  set_tests_properties(browser_test PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 300)
  add_test(NAME browser_app_test
    COMMAND node "${CMAKE_SOURCE_DIR}/web/test/app_test.mjs" "${CMAKE_SOURCE_DIR}/build/web")
  set_tests_properties(browser_app_test PROPERTIES FIXTURES_REQUIRED web_build TIMEOUT 300)
endif()
