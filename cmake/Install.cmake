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

# The package's documents, as Debian asks: a machine-readable copyright file (the program's own
# licence and those of the fonts and icons packaged into it) and the changelog, compressed the
# way Debian compresses it. cmake/debian/changelog.in is the one record of releases: its newest
# entry must be this version, and the AppStream metadata takes its date from there.
set(VELTORA_PACKAGE "veltora-${VELTORA_APP_KEY}")
set(_veltora_doc_dir ${PROJECT_BINARY_DIR}/desktop/doc)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${_veltora_doc_dir}/changelog @ONLY)
file(READ ${_veltora_doc_dir}/changelog _veltora_changelog)
string(FIND "${_veltora_changelog}" "\n -- " _veltora_signature)
string(SUBSTRING "${_veltora_changelog}" ${_veltora_signature} 80 _veltora_signature)
if(NOT _veltora_changelog MATCHES "^[a-z0-9-]+ \\(([^)]+)\\)")
  message(FATAL_ERROR "cmake/debian/changelog.in: the newest entry cannot be read")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "cmake/debian/changelog.in: the newest entry is ${CMAKE_MATCH_1}, "
    "the project's version ${PROJECT_VERSION}")
endif()
if(NOT _veltora_signature MATCHES "^\n -- [^\n]*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "cmake/debian/changelog.in: the newest entry has no date")
endif()
set(_veltora_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _veltora_months "${CMAKE_MATCH_2}" _veltora_month)
math(EXPR _veltora_month "${_veltora_month} + 1")
string(LENGTH "${CMAKE_MATCH_1}" _veltora_day_digits)
set(_veltora_day "${CMAKE_MATCH_1}")
if(_veltora_day_digits EQUAL 1)
  set(_veltora_day "0${_veltora_day}")
endif()
if(_veltora_month LESS 10)
  set(_veltora_month "0${_veltora_month}")
endif()
set(VELTORA_RELEASE_DATE "${CMAKE_MATCH_3}-${_veltora_month}-${_veltora_day}")
find_program(VELTORA_GZIP gzip REQUIRED)
execute_process(COMMAND ${VELTORA_GZIP} -9nc INPUT_FILE ${_veltora_doc_dir}/changelog
  OUTPUT_FILE ${_veltora_doc_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in)

# The licence of the fonts in the form of the copyright file: each line indented, blank lines as
# a dot.
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/OFL-Inter.txt _veltora_inter)
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/OFL-BricolageGrotesque.txt _veltora_bricolage)
string(REGEX MATCH "^Copyright ([^\n]*)" _ "${_veltora_inter}")
set(VELTORA_INTER_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX MATCH "^Copyright ([^\n]*)" _ "${_veltora_bricolage}")
set(VELTORA_BRICOLAGE_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${_veltora_inter}" "SIL OPEN FONT LICENSE Version 1.1 -" _veltora_ofl_start)
string(SUBSTRING "${_veltora_inter}" ${_veltora_ofl_start} -1 _veltora_ofl)
string(STRIP "${_veltora_ofl}" _veltora_ofl)
string(REPLACE "\n" "\n " _veltora_ofl " ${_veltora_ofl}")
string(REGEX REPLACE "\n +\n" "\n .\n" _veltora_ofl "${_veltora_ofl}")
string(REGEX REPLACE "\n +\n" "\n .\n" VELTORA_OFL_TEXT "${_veltora_ofl}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${_veltora_doc_dir}/copyright @ONLY)
install(FILES ${_veltora_doc_dir}/copyright ${_veltora_doc_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VELTORA_PACKAGE})

set(_veltora_desktop_dir ${PROJECT_BINARY_DIR}/desktop)
# The metadata's screenshot is the gallery's picture of the home screen (the account gallery
# test's, 1200 wide, drawn on the offscreen platform as part of the build), installed with the
# program. AppStream takes only a web address for it: where the website publishes that picture.
set(VELTORA_SCREENSHOT_URL "${VELTORA_WEBSITE_ORIGIN}/media/${VELTORA_APP_ID}/home.png")
set(_veltora_screenshot ${_veltora_desktop_dir}/screenshot/home_1200.png)
add_custom_command(OUTPUT ${_veltora_screenshot}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
    VELTORA_GALLERY_DIR=${_veltora_desktop_dir}/screenshot
    XDG_DATA_HOME=${_veltora_desktop_dir}/screenshot/data
    XDG_RUNTIME_DIR=${_veltora_desktop_dir}/screenshot/run
    $<TARGET_FILE:tst_account_gallery> -o ${_veltora_desktop_dir}/screenshot/log.txt,txt
    render:home@1200
  DEPENDS tst_account_gallery
  COMMENT "Drawing the home screen for the AppStream metadata"
  VERBATIM)
add_custom_target(veltora_screenshot ALL DEPENDS ${_veltora_screenshot})
install(FILES ${_veltora_screenshot} DESTINATION ${CMAKE_INSTALL_DATADIR}/${VELTORA_PACKAGE}
  RENAME home.png)
configure_file(${PROJECT_SOURCE_DIR}/src/desktop/app.desktop.in
  ${_veltora_desktop_dir}/${VELTORA_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src/desktop/app.metainfo.xml.in
  ${_veltora_desktop_dir}/${VELTORA_APP_ID}.metainfo.xml @ONLY)

install(PROGRAMS $<TARGET_FILE:veltora> DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME ${VELTORA_APP_BINARY})
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND [[${CMAKE_STRIP}]] --strip-unneeded --remove-section=.comment
      --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${VELTORA_APP_BINARY}\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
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
# dpkg-shlibdeps, plus what it loads at run time that no library names. Its program is stripped
# as Debian strips programs (the install step strips when asked to: cpack, or --strip).
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/runtime-packages _veltora_runtime_packages
  REGEX "^[a-z0-9]")
list(JOIN _veltora_runtime_packages ", " _veltora_runtime_depends)

set(CPACK_PACKAGE_NAME "${VELTORA_PACKAGE}")
set(CPACK_PACKAGE_VENDOR "Veltora")
set(CPACK_PACKAGE_CONTACT "Veltora <dev@veltora.nl>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VELTORA_APP_NAME}: ${VELTORA_APP_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${VELTORA_APP_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELTORA_APP_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_veltora_runtime_depends}")
# Without a secure store (the secret service of gnome-keyring, or KDE's wallet) the program runs
# but remembers no sign-in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | libkf5wallet-bin")
include(CPack)
