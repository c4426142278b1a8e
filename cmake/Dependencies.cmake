find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)

# The plug-in's libraries.
find_package(ZLIB REQUIRED)
find_package(Boost REQUIRED)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

# The stand-in host's libraries.
find_package(nlohmann_json REQUIRED)
pkg_check_modules(HOST_LIBRARIES REQUIRED IMPORTED_TARGET
                  sqlite3 fontconfig freetype2 lcms2 libtiff-4 libjpeg libpng polyclipping)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo-pdf fontconfig)
pkg_check_modules(MUPDF REQUIRED mupdf)
add_library(mupdf_static INTERFACE)
target_link_libraries(mupdf_static INTERFACE ${MUPDF_STATIC_LIBRARIES})

find_package(CLI11 REQUIRED)
