# Cross-building for arm64 with Debian's cross compilers (crossbuild-essential-arm64) against
# the arm64 libraries in .deps/arm64-sysroot (scripts/bootstrap.sh --arm64); what the build
# runs of its own programs (the music renderer, the tests) runs under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

get_filename_component(SLUICE_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../.deps/arm64-sysroot" ABSOLUTE)
set(SLUICE_ARM64_LIBS "${SLUICE_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
set(CMAKE_FIND_ROOT_PATH "${SLUICE_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The libraries' headers and the libraries they load in turn (found at link time by path).
set(CMAKE_C_FLAGS_INIT "-isystem ${SLUICE_ARM64_SYSROOT}/usr/include/aarch64-linux-gnu -isystem ${SLUICE_ARM64_SYSROOT}/usr/include")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${SLUICE_ARM64_LIBS}:${SLUICE_ARM64_LIBS}/pulseaudio -L${SLUICE_ARM64_LIBS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")

# pkg-config reads the arm64 .pc files and puts the sysroot in front of their paths.
set(ENV{PKG_CONFIG_LIBDIR} "${SLUICE_ARM64_LIBS}/pkgconfig:${SLUICE_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${SLUICE_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

# The C library comes from the cross compilers' own folder, every other one from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64 -L /usr/aarch64-linux-gnu
    -E "LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib:${SLUICE_ARM64_LIBS}:${SLUICE_ARM64_LIBS}/pulseaudio")
