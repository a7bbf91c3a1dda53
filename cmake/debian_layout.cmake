# Run by cpack in the staged tree, before the Debian package is packed: what Debian asks beyond
# the tree cmake --install makes.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${root}/bin)
  set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
endif()
find_program(GZIP gzip REQUIRED)
# Reproducibly, at the highest compression: no name and no time in the header.
function(compress path)
  execute_process(COMMAND ${GZIP} -9n ${path} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${path} failed")
  endif()
endfunction()

# The programs where Debian puts games; the menu entries name them without a directory.
file(MAKE_DIRECTORY ${root}/games)
file(GLOB programs ${root}/bin/*)
foreach(program ${programs})
  get_filename_component(name ${program} NAME)
  file(RENAME ${program} ${root}/games/${name})
endforeach()
file(REMOVE_RECURSE ${root}/bin)

# Every manual page compressed, and each link to one pointed at the compressed page.
file(GLOB pages ${root}/share/man/man*/*)
foreach(page ${pages})
  if(IS_SYMLINK ${page})
    file(READ_SYMLINK ${page} target)
    file(REMOVE ${page})
    file(CREATE_LINK ${target}.gz ${page}.gz SYMBOLIC)
  else()
    compress(${page})
  endif()
endforeach()

set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY ${CPACK_WEXHOLLOW_DOC_FILES} DESTINATION ${doc}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress(${doc}/changelog)
