# Debian's emcc runs JavaScript tools that need Debian's node modules; a node of another
# origin does not look there by itself. Each program the browser build links takes this;
# further NAME=value arguments join the link's environment.
function(link_with_debian_node_modules target)
  set(environment ${ARGN})
  set(node_path $ENV{NODE_PATH})
  if(NOT node_path AND EXISTS /usr/share/nodejs)
    set(node_path /usr/share/nodejs)
  endif()
  if(node_path)
    list(PREPEND environment NODE_PATH=${node_path})
  endif()
  if(environment)
    set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER "env;${environment}")
  endif()
endfunction()
