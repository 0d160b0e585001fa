# Installing the program on a Linux desktop: the executable, its menu entry,
# its icon in the sizes icon themes ask for, its software-centre description,
# its manual page and its copyright and changelog; then a Debian package of
# all that, made by CPack.
#
#   cmake --install <build dir> --prefix <prefix>
#   cpack --config <build dir>/CPackConfig.cmake

if(SEVEN_GAME_ONLY)
  return()
endif()

include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_program(SEVEN_GZIP gzip REQUIRED)

# The desktop entry, the metainfo and the icon are all named after it.
set(SEVEN_APP_ID org.example.LuckySeven)
# Debian keeps games apart from other programs, in games/ beside bin/.
set(SEVEN_INSTALL_GAMESDIR games CACHE STRING "Where the program installs, under the prefix")
set(seven_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(seven_icon ${PROJECT_SOURCE_DIR}/assets/seven.png)
set(seven_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Named after the package, as Debian wants, not after the project.
set(seven_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/seven)

install(TARGETS seven RUNTIME DESTINATION ${SEVEN_INSTALL_GAMESDIR})

# The menu entry starts the program by its full path, as games/ is not on
# every desktop session's search path. The path is written at install time,
# so that it names the prefix given then (--prefix, or /usr for the package).
set(seven_desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/${SEVEN_APP_ID}.desktop)
install(CODE "
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(SEVEN_INSTALLED_PROGRAM \"${SEVEN_INSTALL_GAMESDIR}/seven\")
  cmake_path(ABSOLUTE_PATH SEVEN_INSTALLED_PROGRAM BASE_DIRECTORY \"\${prefix}\" NORMALIZE)
  configure_file(\"${seven_packaging_dir}/${SEVEN_APP_ID}.desktop.in\" \"${seven_desktop_entry}\" @ONLY)
")
install(FILES ${seven_desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${seven_packaging_dir}/${SEVEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${seven_icon} DESTINATION ${seven_icon_dir}/32x32/apps RENAME ${SEVEN_APP_ID}.png)

# The package's version is the project's, and its changelog must begin with it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seven_packaging_dir}/changelog)
file(STRINGS ${seven_packaging_dir}/changelog seven_changelog_head LIMIT_COUNT 1)
string(REGEX REPLACE "^seven \\(([^)]*)\\).*" "\\1" seven_changelog_version "${seven_changelog_head}")
if(NOT seven_changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog begins with \"${seven_changelog_head}\", "
    "not with an entry for version ${PROJECT_VERSION}")
endif()

# The manual page and the changelog are compressed as Debian's tools do: at
# the highest level and without a time stamp, so each build makes the same
# bytes. gzip compresses in place, so it is given a copy.
set(seven_compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/compressed)
function(seven_compress source)
  cmake_path(GET source FILENAME name)
  set(copy ${seven_compressed_dir}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${SEVEN_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM
  )
endfunction()
configure_file(${seven_packaging_dir}/seven.6.in ${CMAKE_CURRENT_BINARY_DIR}/seven.6 @ONLY)
seven_compress(${CMAKE_CURRENT_BINARY_DIR}/seven.6)
seven_compress(${seven_packaging_dir}/changelog)
add_custom_target(seven_documents ALL DEPENDS ${seven_compressed_dir}/seven.6.gz ${seven_compressed_dir}/changelog.gz)
install(FILES ${seven_compressed_dir}/seven.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${seven_packaging_dir}/copyright ${seven_compressed_dir}/changelog.gz DESTINATION ${seven_doc_dir})

# The icon is pixel art of 32 x 32: the bigger sizes are whole-number
# enlargements of it, which stay sharp where a theme's own scaling would blur.
add_executable(enlarge_icon ${seven_packaging_dir}/EnlargeIcon.cpp)
target_link_libraries(enlarge_icon PRIVATE Qt6::Gui)
set(seven_enlarged_icons)
foreach(factor 2 4 8)
  math(EXPR size "32 * ${factor}")
  set(size_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  set(enlarged ${size_dir}/${SEVEN_APP_ID}.png)
  add_custom_command(
    OUTPUT ${enlarged}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${size_dir}
    COMMAND enlarge_icon ${seven_icon} ${factor} ${enlarged}
    DEPENDS enlarge_icon ${seven_icon}
    COMMENT "Enlarging the icon to ${size} x ${size}"
    VERBATIM
  )
  list(APPEND seven_enlarged_icons ${enlarged})
  install(FILES ${enlarged} DESTINATION ${seven_icon_dir}/${size}x${size}/apps)
endforeach()
add_custom_target(seven_icons ALL DEPENDS ${seven_enlarged_icons})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME seven)
set(CPACK_PACKAGE_VENDOR "Lucky Seven")
set(CPACK_PACKAGE_CONTACT "Lucky Seven maintainers <seven@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-window lucky-seven game: spin three digits, a seven shows a picture")
set(CPACK_PACKAGE_DESCRIPTION "Press the spin button and three big red digits are drawn at random; when
one of them is a seven, a prize photograph appears under the yellow banner.
Its captions are in Russian.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; what it only loads
# or looks up by name is listed here: Qt's X11 platform plugin, and the fonts
# that stand in for the faces the window description names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-comic-neue, fonts-dejavu-core, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
