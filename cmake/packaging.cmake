# A Debian package of both programs and the manual page: cpack -G DEB in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexhollow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "keep a 99-year-old grandmother alive until her 100th birthday")
set(CPACK_PACKAGE_DESCRIPTION
    "A small keyboard-driven life simulation on an emulated 80-column character screen: a\n\
grandmother on a 25-dollar daily allowance, her bladder, her pills, her broken TV and her\n\
bingo addiction. wexhollow plays in the terminal; wexhollow-window shows the old 640 x 480\n\
and 320 x 200 screens in a window of its own.")
set(CPACK_PACKAGE_CONTACT "Wexhollow developers <wexhollow@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The shared libraries (ncursesw, SDL2, libpng, zlib, the C++ runtime) are read from the
# programs themselves; the window's fonts are data, so their package is named here.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-setup-linux")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libncursesw6, libtinfo6, libsdl2-2.0-0, libpng16-16, zlib1g, libstdc++6, console-setup-linux")
endif()

include(CPack)
