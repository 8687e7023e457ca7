# What `cmake --install` puts beside the two programs, and the Debian
# package CPack makes of it (`cpack -G DEB` in the build folder).
#
#   bin/quillmar, bin/qmr                      (installed with their targets)
#   share/applications/quillmar.desktop       the desktop entry
#   share/mime/packages/quillmar-mission.xml  the type of *.tie mission files
#   share/icons/hicolor/{N}x{N}/apps/quillmar.png, scalable/apps/quillmar.svg
#   share/metainfo/org.quillmar.Quillmar.metainfo.xml   the AppStream data
#   share/man/man1/quillmar.1.gz, qmr.1.gz
#   share/bash-completion/completions/qmr
#   share/doc/quillmar/                       copyright, changelog, the guide
#
# The desktop entry's id (quillmar.desktop), the icon name (quillmar) and the
# mission type (application/x-quillmar-mission) are the names the editor
# gives the window system (src/app/main.cpp); the AppStream component has a
# reverse-domain id of its own and names the entry as its launchable.

set(QMR_PACKAGE_CONTACT "The Quillmar developers <quillmar@example.org>" CACHE STRING
    "The package's maintainer, with an e-mail address")
# The documents go where Debian's package of the same name keeps them (the
# project is named Quillmar, the package and its folder quillmar).
set(QMR_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quillmar)
set(QMR_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QMR_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${QMR_GENERATED_DIR})

# ---------------------------------------------------------------- man pages
# Compressed as Debian wants them; -n leaves out the name and the time, so
# the same page gives the same bytes.
find_program(QMR_GZIP gzip REQUIRED)
set(QMR_MAN_PAGES qmr.1)
if(TARGET quillmar)
  list(APPEND QMR_MAN_PAGES quillmar.1)
endif()
set(QMR_MAN_OUTPUTS "")
foreach(page IN LISTS QMR_MAN_PAGES)
  add_custom_command(OUTPUT ${QMR_GENERATED_DIR}/${page}.gz
    COMMAND ${QMR_GZIP} -9 -n -c ${QMR_PACKAGING_DIR}/${page} > ${QMR_GENERATED_DIR}/${page}.gz
    DEPENDS ${QMR_PACKAGING_DIR}/${page}
    COMMENT "Compressing the manual page ${page}" VERBATIM)
  list(APPEND QMR_MAN_OUTPUTS ${QMR_GENERATED_DIR}/${page}.gz)
endforeach()
add_custom_target(qmr_man_pages ALL DEPENDS ${QMR_MAN_OUTPUTS})
install(FILES ${QMR_MAN_OUTPUTS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# ---------------------------------------------------------------- qmr
install(FILES ${QMR_PACKAGING_DIR}/qmr.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME qmr)

# The changelog Debian asks of every package, made from the project's
# version; the date is fixed in the template, so it builds the same each time.
configure_file(${QMR_PACKAGING_DIR}/changelog.in ${QMR_GENERATED_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${QMR_GENERATED_DIR}/changelog.gz
  COMMAND ${QMR_GZIP} -9 -n -c ${QMR_GENERATED_DIR}/changelog > ${QMR_GENERATED_DIR}/changelog.gz
  DEPENDS ${QMR_GENERATED_DIR}/changelog VERBATIM)
add_custom_target(qmr_changelog ALL DEPENDS ${QMR_GENERATED_DIR}/changelog.gz)
install(FILES ${QMR_PACKAGING_DIR}/copyright ${QMR_GENERATED_DIR}/changelog.gz
        DESTINATION ${QMR_INSTALL_DOCDIR})

# What lintian is told the package does on purpose: in the package only.
install(FILES ${QMR_PACKAGING_DIR}/quillmar.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quillmar
        COMPONENT debian EXCLUDE_FROM_ALL)

# The user guide, where the sources have one: its pages and pictures.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${QMR_INSTALL_DOCDIR}/guide OPTIONAL
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN "*.svg" PATTERN "*.jpg")

# ---------------------------------------------------------------- editor
if(TARGET quillmar)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/quillmar.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/quillmar-mission.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  configure_file(${QMR_PACKAGING_DIR}/org.quillmar.Quillmar.metainfo.xml.in
                 ${QMR_GENERATED_DIR}/org.quillmar.Quillmar.metainfo.xml @ONLY)
  install(FILES ${QMR_GENERATED_DIR}/org.quillmar.Quillmar.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon is drawn once, as SVG; the sizes a desktop asks for as PNG are
  # rendered from it when the project builds.
  set(QMR_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/quillmar.svg)
  install(FILES ${QMR_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  find_program(QMR_RSVG_CONVERT rsvg-convert)
  if(QMR_RSVG_CONVERT)
    set(QMR_ICON_OUTPUTS "")
    foreach(size 16 32 48 64 128 256)
      set(png ${QMR_GENERATED_DIR}/icons/${size}x${size}/quillmar.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QMR_GENERATED_DIR}/icons/${size}x${size}
        COMMAND ${QMR_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${QMR_ICON_SVG}
        DEPENDS ${QMR_ICON_SVG}
        COMMENT "Rendering the ${size} px icon" VERBATIM)
      list(APPEND QMR_ICON_OUTPUTS ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(qmr_icons ALL DEPENDS ${QMR_ICON_OUTPUTS})
  else()
    message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): the PNG icons are "
                    "left out of the install, only the scalable one goes in")
  endif()
endif()

# ---------------------------------------------------------------- checks
# The installed files that a desktop reads are checked by the tools that
# read them, where they are present.
if(QMR_BUILD_TESTS)
  find_program(QMR_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(QMR_APPSTREAMCLI appstreamcli)
  find_program(QMR_XMLLINT xmllint)
  if(TARGET quillmar AND QMR_DESKTOP_FILE_VALIDATE)
    add_test(NAME packaging.DesktopEntryValidates
      COMMAND ${QMR_DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/resources/quillmar.desktop)
    # It prints hints but passes them; an error or a warning fails it.
    set_tests_properties(packaging.DesktopEntryValidates PROPERTIES
      FAIL_REGULAR_EXPRESSION "error:;warning:")
  endif()
  if(TARGET quillmar AND QMR_APPSTREAMCLI)
    add_test(NAME packaging.MetainfoValidates
      COMMAND ${QMR_APPSTREAMCLI} validate --no-net
              ${QMR_GENERATED_DIR}/org.quillmar.Quillmar.metainfo.xml)
  endif()
  if(TARGET quillmar AND QMR_XMLLINT)
    add_test(NAME packaging.MimeTypeIsWellFormed
      COMMAND ${QMR_XMLLINT} --noout ${CMAKE_SOURCE_DIR}/resources/quillmar-mission.xml)
  endif()
  add_test(NAME packaging.QmrCompletion
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/completion_test.sh
            ${QMR_PACKAGING_DIR}/qmr.bash-completion)
  set_tests_properties(packaging.QmrCompletion PROPERTIES SKIP_RETURN_CODE 77)
endif()

# ---------------------------------------------------------------- package
set(CPACK_PACKAGE_NAME quillmar)
set(CPACK_PACKAGE_VENDOR "The Quillmar developers")
set(CPACK_PACKAGE_CONTACT "${QMR_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "mission editor for TIE Fighter and X-Wing vs. TIE Fighter")
# Wrapped as Debian shows it; the blank line parts the paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[
Quillmar opens the mission files of TIE Fighter and X-Wing vs. TIE Fighter,
the games' binary *.tie files, and lets a mission designer edit their flight
groups, radio messages, goals and briefings. It creates new missions for
either game and saves them back byte for byte in the layout the game loads.
Every edit can be undone, unsaved changes are kept for recovery after a
crash, and a mission map, a briefing player and a list of problems show the
mission as the game would play it.

The package also holds qmr, a command-line tool that shows, checks and
compares missions, dumps them as JSON and builds them back.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The package holds what the project installs (and nothing of a library it
# builds along, such as GoogleTest), and the Debian-only files.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)
