# What `cmake --install` puts where, and the Debian package CPack makes of it (`cpack -G DEB`):
#   bin/astrelle                                   the program
#   share/astrelle/                                the app's own assets, with an addresses.conf whose
#                                                  package address is the package beside it
#   share/astrelle/package/astrelle.zip            the resource package the first run installs
#   share/icons/hicolor/<n>x<n>/apps/astrelle.png  the icon
#   share/applications/, share/metainfo/           the desktop entry and the AppStream metadata
#   share/man/man1/astrelle.1.gz                   the manual page
#   share/doc/astrelle/                            copyright and changelog, as Debian keeps them
# The program finds its assets from where it stands (bin/../share/astrelle), so the tree works
# under any prefix, and unpacked anywhere.
include(GNUInstallDirs)

set(ASTRELLE_APP_ID example.astrelle.Astrelle)
set(dist_dir ${CMAKE_SOURCE_DIR}/dist)
set(dist_out ${CMAKE_BINARY_DIR}/dist)

# The installed addresses: the shipped ones, with the package address naming the shipped package.
set(shipped_addresses ${CMAKE_SOURCE_DIR}/app/assets/addresses.conf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shipped_addresses})
file(READ ${shipped_addresses} addresses)
string(REGEX REPLACE "\npackage_url = [^\n]*" "\npackage_url = package/astrelle.zip" installed_addresses
       "${addresses}")
if(installed_addresses STREQUAL addresses)
  message(FATAL_ERROR "${shipped_addresses} has no package_url line to point at the installed package")
endif()
file(WRITE ${dist_out}/addresses.conf "${installed_addresses}")

# Debian wants the manual page and the changelog compressed, without a time stamp in the gzip header.
find_program(GZIP gzip REQUIRED)
set(gzipped)
foreach(file astrelle.1 changelog)
  add_custom_command(OUTPUT ${dist_out}/${file}.gz
    COMMAND ${GZIP} -9 -n -c ${dist_dir}/${file} > ${dist_out}/${file}.gz
    DEPENDS ${dist_dir}/${file}
    COMMENT "Compressing ${file}" VERBATIM)
  list(APPEND gzipped ${dist_out}/${file}.gz)
endforeach()
add_custom_target(desktop-files ALL DEPENDS ${gzipped})

install(TARGETS astrelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ASTRELLE_APP_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/astrelle
        PATTERN addresses.conf EXCLUDE)
install(FILES ${dist_out}/addresses.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/astrelle)
install(FILES ${ASTRELLE_PACKAGE_ZIP} DESTINATION ${CMAKE_INSTALL_DATADIR}/astrelle/package)
install(DIRECTORY ${ASTRELLE_ICONS_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${dist_dir}/${ASTRELLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_dir}/${ASTRELLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist_out}/astrelle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${dist_dir}/copyright ${dist_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/astrelle)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME astrelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Astrelle authors")
set(CPACK_PACKAGE_CONTACT "The Astrelle authors <hello@astrelle.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive picture book about the solar system for children")
# Debian shows the description in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Astrelle is a picture book about the Sun, the Moon, the eight planets and
the small worlds that travel with them, in Korean, English and Japanese.
Two robot guides lead young readers through 27 pages of pictures and short
texts, with orbits to drag, a magnifier to slide and a ship to steer. On its
first start the book installs its pictures and sounds from the package it
ships with.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries from dpkg-shlibdeps; the fonts the program's labels are drawn with by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-core | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
include(CPack)
# The package's architecture as Debian names it (in the package's file name).
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE ASTRELLE_DEB_ARCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
