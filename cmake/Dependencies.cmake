# Every outside library the project uses, found once here and exposed as targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(CURL REQUIRED)
# libcrypto (already loaded with libcurl) for the package's SHA-256.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(GTest REQUIRED CONFIG)
find_package(benchmark CONFIG)
# The JDK's headers and libjvm for the host bridge and its test (the headless JDK has no AWT); a
# toolchain file names the target's JDK.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI COMPONENTS JVM)

pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

# The asset generators' libraries; a build on another build's assets (the sanitizer build, the
# arm64 build) builds no generator and needs none of them.
if(NOT ASTRELLE_PREBUILT_ASSETS)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
  pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)

  find_path(LAME_INCLUDE_DIR lame/lame.h)
  find_library(LAME_LIBRARY mp3lame)
  if(LAME_INCLUDE_DIR AND LAME_LIBRARY)
    add_library(lame::lame UNKNOWN IMPORTED)
    set_target_properties(lame::lame PROPERTIES IMPORTED_LOCATION ${LAME_LIBRARY}
                                                INTERFACE_INCLUDE_DIRECTORIES ${LAME_INCLUDE_DIR})
  endif()
endif()

# cpp-httplib: the loopback HTTP servers of the installation's tests, the end-to-end runs and the
# installation benchmark. Debian's keeps its definitions in a shared library beside the header, built
# with the options its pkg-config file passes on.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
