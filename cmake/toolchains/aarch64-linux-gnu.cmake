# Cross-compiling the book for arm64 Linux on a Debian build machine: the compilers of
# crossbuild-essential-arm64 and the arm64 libraries that multiarch installs beside the native ones
# (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu). Programs built here run under
# qemu-user; ctest starts every test program through the emulator, the build's own tool runs too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")

# Libraries, headers and CMake packages of the target only; programs (javac, the emulator) of the
# build machine. Multiarch keeps both under /usr, so the root is the machine's own.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The arm64 Java machine (openjdk-17-jdk-headless:arm64) for the host bridge's test; javac runs
# here, so it is the build machine's own.
if(EXISTS /usr/lib/jvm/java-17-openjdk-arm64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64)
endif()
find_program(JAVAC_EXECUTABLE javac)

# qemu-user runs the test programs; the arm64 loader and libraries are the machine's own multiarch
# ones, so the emulator's root is /.
find_program(ASTRELLE_QEMU_AARCH64 qemu-aarch64 qemu-aarch64-static)
if(ASTRELLE_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ASTRELLE_QEMU_AARCH64} -L /)
endif()
