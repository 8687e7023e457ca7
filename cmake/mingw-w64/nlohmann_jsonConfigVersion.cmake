# The version of the host's nlohmann_json package, whose headers the cross build uses.
if(EXISTS /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
  include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
