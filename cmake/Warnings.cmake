# HARVESTER_WARNING_FLAGS also serves the check that every header compiles alone.
add_library(harvester_warnings INTERFACE)
set(HARVESTER_WARNING_FLAGS -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # The browser toolchain only has <experimental/coroutine>, which warns as deprecated.
  list(APPEND HARVESTER_WARNING_FLAGS -Wno-deprecated-experimental-coroutine)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3.
  list(APPEND HARVESTER_WARNING_FLAGS -Wno-restrict)
endif()
if(HARVESTER_WERROR)
  list(APPEND HARVESTER_WARNING_FLAGS -Werror)
endif()
target_compile_options(harvester_warnings INTERFACE ${HARVESTER_WARNING_FLAGS})
if(HARVESTER_SANITIZE)
  target_compile_options(harvester_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(harvester_warnings INTERFACE -fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O1 under the sanitizers reports false -Wmaybe-uninitialized
    # inside std::regex's std::function; the release build keeps the warning.
    target_compile_options(harvester_warnings INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
