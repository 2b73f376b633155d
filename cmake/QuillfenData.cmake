# quillfen_add_data(<target> <folder>...)
#
# Makes a game's data folders (sprites/, sounds/, ...) available to its
# program: each folder, and the engine's font, appears beside the built
# program (as a link to it, so an edited file needs no rebuild), where the
# engine looks first after the working folder; and `cmake --install` puts the
# folders into share/<target>/ with the program's bin/, where the installed
# game finds them from any working folder. Folders are named relative to the
# calling CMakeLists.txt. The font is installed with the game only when the
# engine itself is not installed (a game that builds the engine with
# add_subdirectory and leaves QF_INSTALL off).
include_guard(GLOBAL)
include(GNUInstallDirs)
set_property(GLOBAL PROPERTY QUILLFEN_LINK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QuillfenLinkData.cmake)

# Links source beside target's built program, under name.
function(_quillfen_link_beside target source name)
  get_property(script GLOBAL PROPERTY QUILLFEN_LINK_SCRIPT)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${source}" "-DLINK=$<TARGET_FILE_DIR:${target}>/${name}"
            -P "${script}"
    VERBATIM)
endfunction()

function(quillfen_add_data target)
  # In this function's own scope: the caller's folder may not have it.
  include(GNUInstallDirs)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "quillfen_add_data: '${target}' is not a target")
  endif()
  foreach(folder IN LISTS ARGN)
    get_filename_component(path "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${path}")
      message(FATAL_ERROR "quillfen_add_data(${target}): '${folder}' is not a folder")
    endif()
    get_filename_component(name "${path}" NAME)
    _quillfen_link_beside(${target} "${path}" "${name}")
    install(DIRECTORY "${path}" DESTINATION "${CMAKE_INSTALL_DATADIR}/${target}")
  endforeach()
  get_property(font GLOBAL PROPERTY QUILLFEN_FONT_FILE)
  get_property(font_installed GLOBAL PROPERTY QUILLFEN_FONT_INSTALLED)
  if(font)
    _quillfen_link_beside(${target} "${font}" qf-font.ttf)
    if(NOT font_installed)
      install(FILES "${font}" DESTINATION "${CMAKE_INSTALL_DATADIR}/${target}")
    endif()
  endif()
endfunction()
