# Debian packages found through pkg-config, each wrapped in an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET
  allegro-5 allegro_image-5 allegro_primitives-5 allegro_font-5 allegro_ttf-5
  allegro_audio-5 allegro_acodec-5 allegro_dialog-5)
add_library(tavrok::allegro ALIAS PkgConfig::ALLEGRO)

pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
