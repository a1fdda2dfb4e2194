# Every outside library the project links, as imported targets. Only kit/ and server/ link the
# platform libraries; the application folders link kit targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig freetype2)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The desktop host sets how X errors are handled under SDL's window.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# Debian builds cpp-httplib as a library; its pkg-config flags must be used or the client crashes.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The school service's HTTP server.
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)

if(POMARU_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The end-to-end tests drive application windows through the X server's test input.
  pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET x11 xtst)
endif()
if(POMARU_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The web view's HTML and CSS engine. Debian ships no pkg-config file, and its CMake package
# names a static target without the library, so the shared library is imported here.
find_library(LITEHTML_LIBRARY litehtml REQUIRED)
find_path(LITEHTML_INCLUDE_DIR litehtml/litehtml.h REQUIRED)
add_library(Litehtml::litehtml UNKNOWN IMPORTED)
set_target_properties(Litehtml::litehtml PROPERTIES IMPORTED_LOCATION "${LITEHTML_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${LITEHTML_INCLUDE_DIR}")
