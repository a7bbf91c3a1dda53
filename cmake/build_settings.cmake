# The settings a packager gives the build (cmake -DNAME=value), told in the README's "Build
# settings".

set(WEXHOLLOW_HOMEPAGE "https://wexhollow.example.org" CACHE STRING
    "The project's home page: the metainfo's and the package's homepage")
set(WEXHOLLOW_SCREENSHOTS "" CACHE STRING
    "Where the metainfo's screenshots (bingo.png, intro.png) are served; empty: HOMEPAGE/docs")
set(WEXHOLLOW_MAINTAINER "Wexhollow developers <developers@wexhollow.example.org>" CACHE STRING
    "Who maintains the Debian package, as \"Name <address>\"")

if(WEXHOLLOW_SCREENSHOTS)
  set(WEXHOLLOW_SCREENSHOTS_URL ${WEXHOLLOW_SCREENSHOTS})
else()
  set(WEXHOLLOW_SCREENSHOTS_URL ${WEXHOLLOW_HOMEPAGE}/docs)
endif()
option(WEXHOLLOW_STATIC_TERMINAL
       "Link the C library and curses into the terminal program, for its start-up and memory" ON)
