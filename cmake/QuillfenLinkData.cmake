# Run by quillfen_add_data after a game's program is built:
#   cmake -DSOURCE=<file or folder> -DLINK=<path beside the program> -P QuillfenLinkData.cmake
# Makes LINK a symbolic link to SOURCE, replacing whatever was there (an
# older link, or a copy an older build made).
if(IS_SYMLINK "${LINK}" OR NOT IS_DIRECTORY "${LINK}")
  file(REMOVE "${LINK}")
else()
  file(REMOVE_RECURSE "${LINK}")
endif()
file(CREATE_LINK "${SOURCE}" "${LINK}" SYMBOLIC)
