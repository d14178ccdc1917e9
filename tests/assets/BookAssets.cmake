# Tests of the book's sounds, timelines and resource package (tools/sound, tools/timelines,
# tools/package), included from this folder's CMakeLists.txt.
set(book_assets_dir ${CMAKE_BINARY_DIR}/book-assets)
if(TARGET astrelle_sound)
  astrelle_test(book_sounds_test LABEL assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/book_sounds_test.cpp
                LIBS astrelle_sound SDL2::SDL2 SDL2_mixer::SDL2_mixer)
  target_compile_definitions(book_sounds_test PRIVATE ASTRELLE_BOOK_ASSETS_DIR="${book_assets_dir}")
endif()
