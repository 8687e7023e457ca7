# The version of the host's CLI11 package, whose headers the cross build uses.
if(EXISTS /usr/share/cmake/CLI11/CLI11ConfigVersion.cmake)
  include(/usr/share/cmake/CLI11/CLI11ConfigVersion.cmake)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
