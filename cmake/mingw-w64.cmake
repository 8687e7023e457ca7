# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (posix
# threads variant, which GoogleTest's threading needs):
#   cmake -S . -B build-win -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQMR_BUILD_UI=OFF -DQMR_BUILD_BENCH=OFF
# scripts/cross-windows does this and runs the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QMR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QMR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QMR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QMR_MINGW_PREFIX}-windres)

# Libraries and packages come from the MinGW tree only, never from the
# build machine's own /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${QMR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs carry their C and C++ runtimes and the threads library, so they
# run on a bare Windows without MinGW's DLLs next to them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CLI11 and nlohmann-json are header-only: the build machine's copies serve
# the cross build too. Only those two folders are made visible (through
# links in the build folder), not the rest of the host's /usr/include, whose
# C library headers would clash with MinGW's.
get_property(qmr_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT qmr_in_try_compile)
  set(QMR_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${QMR_HOST_HEADERS})
  foreach(dir CLI nlohmann)
    if(EXISTS /usr/include/${dir} AND NOT EXISTS ${QMR_HOST_HEADERS}/${dir})
      file(CREATE_LINK /usr/include/${dir} ${QMR_HOST_HEADERS}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${QMR_HOST_HEADERS})
  # find_package(CLI11) / find_package(nlohmann_json) find these small
  # package files, which point at the same folder.
  set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64 CACHE PATH "" FORCE)
  set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-w64 CACHE PATH "" FORCE)
endif()

# GoogleTest is built from Debian's source package with the project.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(QMR_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources built with the project")
endif()

# ctest runs the Windows programs under Wine where it is installed.
find_program(QMR_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(QMR_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QMR_WINE})
endif()
