# The Debian package of the editor and szlg: `cpack -G DEB` in the build folder. Its copyright
# file is LICENSE in Debian's machine-readable form, its changelog the release, its
# dependencies what dpkg-shlibdeps finds the programs linked with.
set(SZLG_PACKAGE_MAINTAINER "The Szlagierownik DataBase Editor developers <developers@szlagierownik.invalid>"
    CACHE STRING "The package's maintainer, as Debian writes one: Name <address>")

# LICENSE after its title and copyright line, as the copyright file's License paragraph wants
# it: each line indented by one space, an empty line as " .".
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE szlg_licence_lines)
set(szlg_licence_text "")
set(szlg_in_text OFF)
foreach(line IN LISTS szlg_licence_lines)
  if(szlg_in_text)
    if(line STREQUAL "")
      string(APPEND szlg_licence_text " .\n")
    else()
      string(APPEND szlg_licence_text " ${line}\n")
    endif()
  elseif(line MATCHES "^Copyright ")
    set(szlg_in_text ON)
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" szlg_licence_text "${szlg_licence_text}" @ONLY)
set(szlg_doc ${PROJECT_BINARY_DIR}/packaging)
file(CONFIGURE OUTPUT ${szlg_doc}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${SZLG_COPYRIGHT}
License: ${SZLG_LICENSE}
${szlg_licence_text}" @ONLY)

# The day of the build (as SZLG_RELEASE_DATE), as a changelog writes it.
string(TIMESTAMP SZLG_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${szlg_doc}/changelog @ONLY)
add_custom_command(
  OUTPUT ${szlg_doc}/changelog.gz
  COMMAND ${SZLG_GZIP} -9nkf ${szlg_doc}/changelog
  DEPENDS ${szlg_doc}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM
)
add_custom_target(szlg-changelog ALL DEPENDS ${szlg_doc}/changelog.gz)
install(FILES ${szlg_doc}/copyright ${szlg_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The Szlagierownik DataBase Editor developers")
set(CPACK_PACKAGE_CONTACT "${SZLG_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the verse databases of a song-lyrics generator")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Szlagierownik DataBase Editor steps through the up to 4999 one-line verses of
a .szlg database, ticks their genres and audience, corrects verse texts and
rhymes, and saves the file back, with nothing typed or stored lost or
silently changed.

The package also holds szlg, a command-line companion that checks databases,
and exports them to CSV or JSON and imports them back.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RPM_PACKAGE_LICENSE ${SZLG_LICENSE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SZLG_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out in MS Sans Serif (Wine's), else in Liberation Sans, whose widths come
# closest. Spelling needs the Polish dictionary; without it both programs work, unchecked.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine | fonts-liberation2, hunspell-pl")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Staged under DESTDIR, so that the install leaves the MIME and desktop caches to the
# package's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_GENERATOR DEB)
include(CPack)
