# Debian's console fonts, gzip-compressed, unpacked at build time for what cannot read them
# so: the browser's program (it has no zlib of its own) and the pixel renderer's tests.
set(console_font_dir /usr/share/consolefonts CACHE PATH "Where the gzip-compressed console fonts are")

# Makes TARGET, which unpacks each of the FONTS into DIR. When one is not installed, no
# target is made and MISSING_VAR names the missing file; otherwise MISSING_VAR is empty.
function(unpack_console_fonts target dir missing_var)
  set(unpacked)
  foreach(font ${ARGN})
    if(NOT EXISTS ${console_font_dir}/${font}.gz)
      set(${missing_var} ${console_font_dir}/${font}.gz PARENT_SCOPE)
      return()
    endif()
    add_custom_command(OUTPUT ${dir}/${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND sh -c "gzip -dc '${console_font_dir}/${font}.gz' > '${dir}/${font}'"
      DEPENDS ${console_font_dir}/${font}.gz
      VERBATIM)
    list(APPEND unpacked ${dir}/${font})
  endforeach()
  add_custom_target(${target} DEPENDS ${unpacked})
  set(${missing_var} "" PARENT_SCOPE)
endfunction()
