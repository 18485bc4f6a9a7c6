# Third-party libraries, all Debian packages (scripts/packages.txt). Asio, CLI11, glm and the JSON library are headers only.
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Display REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer freetype2 glesv2 egl)
pkg_check_modules(Icu REQUIRED IMPORTED_TARGET icu-uc)
pkg_check_modules(HttpLib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(Xml REQUIRED IMPORTED_TARGET pugixml)

# Flags that differ between targets would keep them from sharing a precompiled header.
foreach(library GTest::gtest GTest::gtest_main GTest::gmock GTest::gmock_main
    PkgConfig::Curl PkgConfig::Display PkgConfig::Icu PkgConfig::Sqlite PkgConfig::Xml)
  set_target_properties(${library} PROPERTIES INTERFACE_COMPILE_OPTIONS "")
endforeach()
