# What `cmake --install` puts on a student's machine, and the Debian package of it (cpack -G DEB):
# the program as bin/veltora-{brand key}, its desktop entry, its icon at the icon theme's sizes and
# its AppStream metadata, all named by the brand's application id. The bundled course service is a
# development tool and is not installed.

include(GNUInstallDirs)

# Name, tagline and description come from the brand table itself, so the launcher cannot drift
# from what the window shows. A key outside the table serves the first row, as Brand::current.
file(READ ${PROJECT_SOURCE_DIR}/src/brand/brand.cpp _veltora_brand_source)
string(REGEX MATCHALL "row\\(\"[a-z]+\", \"[^\"]*\", \"[^\"]*\", \"[^\"]*\"\\)"
  _veltora_brand_rows "${_veltora_brand_source}")
set(_veltora_brand_row "")
foreach(_row IN LISTS _veltora_brand_rows)
  if(_veltora_brand_row STREQUAL "" OR _row MATCHES "^row\\(\"${VELTORA_BRAND_KEY}\"")
    set(_veltora_brand_row "${_row}")
  endif()
  if(_row MATCHES "^row\\(\"${VELTORA_BRAND_KEY}\"")
    break()
  endif()
endforeach()
if(NOT _veltora_brand_row MATCHES "^row\\(\"([a-z]+)\", \"([^\"]*)\", \"[^\"]*\", \"([^\"]*)\"\\)$")
  message(FATAL_ERROR "cmake/Install.cmake could not read the brand table in src/brand/brand.cpp")
endif()
set(VELTORA_APP_KEY "${CMAKE_MATCH_1}")
set(VELTORA_APP_NAME "${CMAKE_MATCH_2}")
set(VELTORA_APP_SUMMARY "${CMAKE_MATCH_3}")
if(NOT _veltora_brand_source MATCHES "description = QStringLiteral\\([ \n]*\"([^\"]*)\"")
  message(FATAL_ERROR "cmake/Install.cmake could not read the brands' description in src/brand/brand.cpp")
endif()
set(VELTORA_APP_DESCRIPTION "${CMAKE_MATCH_1}")

# The same id as DesktopIdentity::applicationId.
set(VELTORA_APP_ID "nl.veltora.${VELTORA_APP_KEY}")
set(VELTORA_APP_BINARY "veltora-${VELTORA_APP_KEY}")
# Brand::websiteUrl.
set(VELTORA_APP_HOMEPAGE "${VELTORA_WEBSITE_ORIGIN}/${VELTORA_APP_NAME}")

set(_veltora_desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/src/desktop/app.desktop.in
  ${_veltora_desktop_dir}/${VELTORA_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src/desktop/app.metainfo.xml.in
  ${_veltora_desktop_dir}/${VELTORA_APP_ID}.metainfo.xml @ONLY)

install(PROGRAMS $<TARGET_FILE:veltora> DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME ${VELTORA_APP_BINARY})
# The desktop entry names the program by the prefix it is installed into, known only then.
install(CODE "
  set(VELTORA_ENTRY [[${_veltora_desktop_dir}/${VELTORA_APP_ID}.desktop]])
  set(VELTORA_ENTRY_PROGRAM [[${VELTORA_APP_BINARY}]])
  set(VELTORA_ENTRY_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
  set(VELTORA_ENTRY_DESTINATION [[${CMAKE_INSTALL_DATADIR}/applications]])
  include([[${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake]])
")
install(FILES ${_veltora_desktop_dir}/${VELTORA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Drawn by scripts/make_brand_images.py; the 512 one is the brand's mark.
set(_veltora_icons ${PROJECT_SOURCE_DIR}/assets/brands/icons)
set(_veltora_icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${_veltora_icons}/${VELTORA_APP_KEY}.svg
  DESTINATION ${_veltora_icon_theme}/scalable/apps RENAME ${VELTORA_APP_ID}.svg)
foreach(_size 16 24 32 48 64 128 256)
  install(FILES ${_veltora_icons}/${VELTORA_APP_KEY}_${_size}.png
    DESTINATION ${_veltora_icon_theme}/${_size}x${_size}/apps RENAME ${VELTORA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/brands/${VELTORA_APP_KEY}_mark.png
  DESTINATION ${_veltora_icon_theme}/512x512/apps RENAME ${VELTORA_APP_ID}.png)

# The Debian package: veltora-{brand key}, its library dependencies read from the program by
# dpkg-shlibdeps, plus what it loads at run time that no library names.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/runtime-packages _veltora_runtime_packages
  REGEX "^[a-z0-9]")
list(JOIN _veltora_runtime_packages ", " _veltora_runtime_depends)

set(CPACK_PACKAGE_NAME "veltora-${VELTORA_APP_KEY}")
set(CPACK_PACKAGE_VENDOR "Veltora")
set(CPACK_PACKAGE_CONTACT "Veltora <dev@veltora.nl>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VELTORA_APP_NAME}: ${VELTORA_APP_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${VELTORA_APP_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELTORA_APP_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_veltora_runtime_depends}")
# Without a secure store (the secret service of gnome-keyring, or KDE's wallet) the program runs
# but remembers no sign-in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | libkf5wallet-bin")
include(CPack)
