# All dependencies come from Debian's archive (tools/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

add_library(pimzel_deps INTERFACE)
# stb is header-only; our own translation unit holds the implementations.
target_include_directories(pimzel_deps SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(pimzel_deps INTERFACE nlohmann_json::nlohmann_json box2d::box2d
  PkgConfig::SDL2 PkgConfig::BULLET m)
