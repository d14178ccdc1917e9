# A build that reads the assets another build tree generated instead of generating them itself.
# The sanitizer build of scripts/test uses it: the generators are build-time tools that build
# without sanitizers anyway, and they and their tests run in the first build.
set(ASTRELLE_ASSETS_DIR ${ASTRELLE_PREBUILT_ASSETS}/assets CACHE INTERNAL "Generated book assets")
set(ASTRELLE_BOOK_ASSETS_DIR ${ASTRELLE_PREBUILT_ASSETS}/book-assets CACHE INTERNAL
    "Generated sounds, timelines and their pictures")
set(ASTRELLE_APP_ASSETS_DIR ${ASTRELLE_PREBUILT_ASSETS}/app-assets CACHE INTERNAL "The app's own assets")
set(ASTRELLE_PACKAGE_ZIP ${ASTRELLE_PREBUILT_ASSETS}/package/astrelle.zip CACHE INTERNAL "The resource package")
set(ASTRELLE_ICONS_DIR ${ASTRELLE_PREBUILT_ASSETS}/icons CACHE INTERNAL "The program's icon theme folder")
if(NOT EXISTS ${ASTRELLE_PACKAGE_ZIP})
  message(FATAL_ERROR "ASTRELLE_PREBUILT_ASSETS: ${ASTRELLE_PREBUILT_ASSETS} holds no generated package")
endif()
# The built program finds the app's own assets and its icon beside itself, as in the tree that made
# them: links to them stand where this tree would have made them.
foreach(folder app-assets icons)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/${folder})
    file(CREATE_LINK ${ASTRELLE_PREBUILT_ASSETS}/${folder} ${CMAKE_BINARY_DIR}/${folder} SYMBOLIC)
  endif()
endforeach()
# The targets other folders depend on exist, with nothing left to do.
foreach(target assets book-sounds book-narration book-timelines book-assets icons)
  add_custom_target(${target})
endforeach()
# The timeline dump tool is part of the platform's tests, not an asset generator.
add_subdirectory(tools/csbdump)
