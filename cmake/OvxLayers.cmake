# The layers of the program, bottom to top, and the check that keeps them apart.
#
#   platform (core)  texts, numbers, files, clock, timer, serial ports, sockets, HTTP GET, deflate: Qt Core, libcurl and zlib
#   widgets          control wrappers, dialogs, shell, styles, fonts, the application object
#   geodesy          projections and datum transformation: platform core only
#   values           the program-wide values that components read: platform core only
#   app devices canvas navigation setup   components and logic by subsystem
#   windows          every window class; the windows may call each other
#   program          start-up and the window list
#
# ovx_check_layers() runs at the end of configuring: it fails the configuration when a
# library links (directly or through another library) what its layer must not use, or
# when a source file below the windows includes a header of the windows or the program.

# The targets a target links, followed through every library it links.
function(_ovx_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
    endif()
    get_target_property(type ${t} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l IN LISTS links)
      # $<LINK_ONLY:X> and similar wrappers name a target too.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" l "${l}")
      if(TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails when <library> links any of the forbidden targets.
function(_ovx_forbid_links library)
  if(NOT TARGET ${library})
    return()
  endif()
  _ovx_link_closure(${library} closure)
  foreach(f IN LISTS ARGN)
    set(names ${f})
    if(TARGET ${f})
      get_target_property(aliased ${f} ALIASED_TARGET)
      if(aliased)
        list(APPEND names ${aliased})
      endif()
    endif()
    foreach(n IN LISTS names)
      if(n IN_LIST closure)
        message(FATAL_ERROR "Layer check: ${library} links ${f}, which its layer must not use")
      endif()
    endforeach()
  endforeach()
endfunction()

# Fails when a source file in src/<folder> includes a header of a forbidden folder.
function(_ovx_forbid_includes folder)
  file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/src/${folder}/*.h ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      foreach(f IN LISTS ARGN)
        if(line MATCHES "[\"<]${f}/")
          file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
          message(FATAL_ERROR "Layer check: ${rel} includes a header of ${f}/: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

function(ovx_check_layers)
  set(qt_gui Qt6::Gui Qt6::Widgets Qt6::DBus)
  foreach(core platform geodesy values)
    _ovx_forbid_links(ovx_${core} ${qt_gui} ovx_widgets ovx_windows ovx_program)
    _ovx_forbid_includes(${core} widgets windows program QtWidgets QtGui)
  endforeach()
  _ovx_forbid_links(ovx_geodesy ovx_values)
  _ovx_forbid_includes(geodesy values)
  foreach(component widgets app devices canvas navigation setup)
    _ovx_forbid_links(ovx_${component} ovx_windows ovx_program)
    _ovx_forbid_includes(${component} windows program)
  endforeach()
  _ovx_forbid_links(ovx_windows ovx_program)
  _ovx_forbid_includes(windows program)
endfunction()
