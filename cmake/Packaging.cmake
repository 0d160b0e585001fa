# Installing the program on a Linux desktop: the executable, its menu entry,
# its icon in the sizes icon themes ask for, its software-centre description,
# its manual page and its copyright and changelog.
#
#   cmake --install <build dir> --prefix <prefix>
#
# The Debian package is made from the same install by debian/rules
# (dpkg-buildpackage -b), whose tools compress, strip and describe it.

if(SEVEN_GAME_ONLY)
  return()
endif()

include(GNUInstallDirs)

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
# dpkg-parsechangelog (dpkg-dev, which build-essential brings) reads the
# changelog's first entry.
set(seven_debian_dir ${PROJECT_SOURCE_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seven_debian_dir}/changelog)
find_program(SEVEN_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(NOT SEVEN_DPKG_PARSECHANGELOG)
  message(FATAL_ERROR "dpkg-parsechangelog, which reads debian/changelog, is missing: install dpkg-dev "
    "(bash tools/install-deps.sh)")
endif()
foreach(field Version Date)
  execute_process(
    COMMAND ${SEVEN_DPKG_PARSECHANGELOG} -l ${seven_debian_dir}/changelog -S ${field}
    OUTPUT_VARIABLE seven_changelog_${field}
    ERROR_VARIABLE seven_changelog_error
    RESULT_VARIABLE seven_changelog_status
    OUTPUT_STRIP_TRAILING_WHITESPACE
  )
  if(NOT seven_changelog_status EQUAL 0)
    message(FATAL_ERROR "dpkg-parsechangelog cannot read debian/changelog's ${field}: ${seven_changelog_error}")
  endif()
endforeach()
if(NOT seven_changelog_Version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's first entry is for version ${seven_changelog_Version}, "
    "not for the project's version ${PROJECT_VERSION}")
endif()

# The metainfo's newest release is the changelog's first entry: its version,
# and the day its trailer line gives ("Tue, 22 Dec 2026 12:00:00 +0000").
if(NOT seven_changelog_Date MATCHES "^[A-Z][a-z][a-z], +([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog's first entry is dated \"${seven_changelog_Date}\", which gives no day")
endif()
set(seven_day "${CMAKE_MATCH_1}")
set(seven_month_name "${CMAKE_MATCH_2}")
set(seven_year "${CMAKE_MATCH_3}")
set(seven_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND seven_months "${seven_month_name}" seven_month_index)
math(EXPR seven_month "${seven_month_index} + 1")
string(REGEX REPLACE "^(.)$" "0\\1" seven_month "${seven_month}")
string(REGEX REPLACE "^(.)$" "0\\1" seven_day "${seven_day}")
set(seven_release_date "${seven_year}-${seven_month}-${seven_day}")
set(seven_metainfo ${seven_packaging_dir}/${SEVEN_APP_ID}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seven_metainfo})
file(STRINGS ${seven_metainfo} seven_newest_release REGEX "<release " LIMIT_COUNT 1)
string(STRIP "${seven_newest_release}" seven_newest_release)
set(seven_expected_release "<release version=\"${PROJECT_VERSION}\" date=\"${seven_release_date}\">")
if(NOT seven_newest_release STREQUAL seven_expected_release)
  message(FATAL_ERROR "The metainfo's newest release is \"${seven_newest_release}\", not the changelog's "
    "first entry: ${seven_expected_release}")
endif()

configure_file(${seven_packaging_dir}/seven.6.in ${CMAKE_CURRENT_BINARY_DIR}/seven.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/seven.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${seven_debian_dir}/copyright ${seven_debian_dir}/changelog DESTINATION ${seven_doc_dir})

# The icon is pixel art of 32 x 32: the bigger sizes are made from it at build
# time by netpbm's pamscale, whose pixel mixing makes each new pixel the mean
# of the icon's pixels under it, weighted by how much of it each covers. At a
# whole multiple of 32 that is each pixel a square block of its colour, which
# stays sharp where a theme's own scaling would blur; at 48 x 48 (the one size
# the icon theme guide asks every application for) a pixel is an icon pixel's
# colour or an even mix of two or four. -linear mixes the stored values as
# they are; pnmtopng writes no date, so the files are the same every build.
find_program(SEVEN_PAMSCALE pamscale)
if(NOT SEVEN_PAMSCALE)
  message(FATAL_ERROR "pamscale, which makes the icon's sizes, is missing: install netpbm (bash tools/install-deps.sh)")
endif()
cmake_path(GET SEVEN_PAMSCALE PARENT_PATH seven_netpbm_dir)
set(seven_enlarged_icons)
foreach(size 48 64 128 256)
  set(size_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  set(enlarged ${size_dir}/${SEVEN_APP_ID}.png)
  add_custom_command(
    OUTPUT ${enlarged}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${size_dir}
    COMMAND bash -c "set -o pipefail; \"$1/pngtopam\" \"$2\" | \"$1/pamscale\" -linear -width $3 -height $3 | \"$1/pnmtopng\" >\"$4.new\" && mv \"$4.new\" \"$4\""
            bash ${seven_netpbm_dir} ${seven_icon} ${size} ${enlarged}
    DEPENDS ${seven_icon}
    COMMENT "Enlarging the icon to ${size} x ${size}"
    VERBATIM
  )
  list(APPEND seven_enlarged_icons ${enlarged})
  install(FILES ${enlarged} DESTINATION ${seven_icon_dir}/${size}x${size}/apps)
endforeach()
add_custom_target(seven_icons ALL DEPENDS ${seven_enlarged_icons})
