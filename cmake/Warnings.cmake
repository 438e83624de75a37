add_library(harvester_warnings INTERFACE)
target_compile_options(harvester_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # The browser toolchain only has <experimental/coroutine>, which warns as deprecated.
  target_compile_options(harvester_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3.
  target_compile_options(harvester_warnings INTERFACE -Wno-restrict)
endif()
if(HARVESTER_WERROR)
  target_compile_options(harvester_warnings INTERFACE -Werror)
endif()
if(HARVESTER_SANITIZE)
  target_compile_options(harvester_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(harvester_warnings INTERFACE -fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O1 under the sanitizers reports false -Wmaybe-uninitialized
    # inside std::regex's std::function; the release build keeps the warning.
    target_compile_options(harvester_warnings INTERFACE -Wno-maybe-uninitialized)
  endif()
endif()
