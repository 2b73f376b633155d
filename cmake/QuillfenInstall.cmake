# What `cmake --install` puts into the prefix, when QF_INSTALL is on (as it
# is when this is the top-level project):
#   lib/libquillfen.a, include/quillfen/... (with quillfen.h for everything),
#   lib/cmake/Quillfen/ (the package config for find_package(Quillfen), and
#   quillfen_add_data),
#   share/quillfen/ (the font and its licence), bin/sprite_check;
#   with the game: bin/wraithdrift and share/wraithdrift/ (sprites/, sounds/).
include(CMakePackageConfigHelpers)

set(QF_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quillfen)

install(TARGETS quillfen EXPORT QuillfenTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Quillfen_Development)
# The public headers: the engine's internal ones (in internal/ folders) are
# neither installed nor documented.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quillfen
  COMPONENT Quillfen_Development FILES_MATCHING PATTERN "*.h" PATTERN "internal" EXCLUDE)
install(EXPORT QuillfenTargets NAMESPACE Quillfen:: DESTINATION ${QF_CONFIG_DIR}
  COMPONENT Quillfen_Development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuillfenConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuillfenConfig.cmake INSTALL_DESTINATION ${QF_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuillfenConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuillfenConfig.cmake
  ${PROJECT_BINARY_DIR}/QuillfenConfigVersion.cmake ${PROJECT_SOURCE_DIR}/cmake/QuillfenData.cmake
  ${PROJECT_SOURCE_DIR}/cmake/QuillfenLinkData.cmake
  DESTINATION ${QF_CONFIG_DIR} COMPONENT Quillfen_Development)

# The font every game of the engine draws with, found there by the engine.
install(FILES ${PROJECT_SOURCE_DIR}/qf-font.ttf ${PROJECT_SOURCE_DIR}/qf-font-LICENSE.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quillfen COMPONENT Quillfen_Runtime)

if(TARGET sprite_check)
  install(TARGETS sprite_check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT Quillfen_Development)
endif()

# The game's data is installed by quillfen_add_data.
if(QF_BUILD_GAME)
  install(TARGETS wraithdrift RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Wraithdrift)
endif()
