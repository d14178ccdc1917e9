# Tests of the book's sounds, timelines and resource package (tools/sound, tools/timelines,
# tools/package), included from this folder's CMakeLists.txt.
astrelle_test(book_sounds_test LABEL assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/book_sounds_test.cpp
              LIBS astrelle_sound SDL2::SDL2 SDL2_mixer::SDL2_mixer)
target_compile_definitions(book_sounds_test PRIVATE ASTRELLE_BOOK_ASSETS_DIR="${ASTRELLE_BOOK_ASSETS_DIR}")
add_dependencies(book_sounds_test book-sounds)

astrelle_test(book_timelines_test LABEL assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/book_timelines_test.cpp
              LIBS astrelle_engine)
target_compile_definitions(book_timelines_test PRIVATE ASTRELLE_APP_ASSETS_DIR="${ASTRELLE_APP_ASSETS_DIR}")
add_dependencies(book_timelines_test book-assets)

astrelle_test(book_package_test LABEL assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/book_package_test.cpp
              LIBS astrelle_package astrelle_install astrelle_engine PkgConfig::MINIZIP nlohmann_json::nlohmann_json)
target_compile_definitions(book_package_test PRIVATE
  ASTRELLE_PACKAGE_ZIP="${ASTRELLE_PACKAGE_ZIP}"
  ASTRELLE_APP_ASSETS_DIR="${ASTRELLE_APP_ASSETS_DIR}"
  ASTRELLE_ASSETS_DIR="${ASTRELLE_ASSETS_DIR}")
add_dependencies(book_package_test book-assets)

astrelle_test(book_narration_test LABEL assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/book_narration_test.cpp
              LIBS astrelle_narration SDL2::SDL2 SDL2_mixer::SDL2_mixer nlohmann_json::nlohmann_json)
target_compile_definitions(book_narration_test PRIVATE
  ASTRELLE_ASSETS_DIR="${ASTRELLE_ASSETS_DIR}"
  ASTRELLE_BOOK_ASSETS_DIR="${ASTRELLE_BOOK_ASSETS_DIR}"
  ASTRELLE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
  ASTRELLE_NARRATION_TOOL="$<TARGET_FILE:astrelle-narration>")
add_dependencies(book_narration_test book-narration)
