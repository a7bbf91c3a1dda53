# A Debian package of both programs and the manual page: cpack -G DEB in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexhollow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "keep a 99-year-old grandmother alive until her 100th birthday")
# Debian shows each line of the description as it stands: at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "A small keyboard-driven life simulation on an emulated 80-column character\n\
screen: a grandmother on a 25-dollar daily allowance, her bladder, her pills,\n\
her broken TV and her bingo addiction. wexhollow plays in the terminal;\n\
wexhollow-window shows the old 640 x 480 and 320 x 200 screens in a window of\n\
its own.")
set(CPACK_PACKAGE_CONTACT ${WEXHOLLOW_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WEXHOLLOW_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# What Debian asks of the package beyond cmake --install's tree, made in the staged tree before
# it is packed: the programs in /usr/games, the manual pages compressed, and the changelog and
# the copyright file in /usr/share/doc/wexhollow.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake)
set(CPACK_WEXHOLLOW_DOC_FILES ${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/copyright)

# The changelog's one entry, this release, dated as Debian writes it ("Tue, 22 Dec 2026").
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date_parts ${WEXHOLLOW_RELEASE_DATE})
if(NOT date_parts)
  message(FATAL_ERROR "WEXHOLLOW_RELEASE_DATE '${WEXHOLLOW_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
math(EXPR release_year "${CMAKE_MATCH_1}")
math(EXPR release_month "${CMAKE_MATCH_2}")
math(EXPR release_day "${CMAKE_MATCH_3}")
# Zeller's congruence, with January and February counted as months 13 and 14 of the year before.
if(release_month LESS 3)
  math(EXPR zeller_month "${release_month} + 12")
  math(EXPR zeller_year "${release_year} - 1")
else()
  set(zeller_month ${release_month})
  set(zeller_year ${release_year})
endif()
math(EXPR weekday "(${release_day} + (13 * (${zeller_month} + 1)) / 5 + ${zeller_year} + ${zeller_year} / 4 - ${zeller_year} / 100 + ${zeller_year} / 400) % 7")
set(day_names Sat Sun Mon Tue Wed Thu Fri)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET day_names ${weekday} day_name)
math(EXPR month_index "${release_month} - 1")
list(GET month_names ${month_index} month_name)
set(WEXHOLLOW_CHANGELOG_DATE "${day_name}, ${release_day} ${month_name} ${release_year} 00:00:00 +0000")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)

# The copyright file in Debian's machine-readable form, the licence's text from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" licence_terms "${licence}")
string(REGEX REPLACE "\n$" "" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n" "\n " WEXHOLLOW_LICENCE_TERMS " ${licence_terms}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)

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
