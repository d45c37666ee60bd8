# Installing the program (cmake --install, into any prefix) and its Debian package (cpack -G DEB).
# The program finds its data folder at ../share/lupoka from its bin/ folder (ProgramDataFolder),
# so both folders are fixed here rather than taken from GNUInstallDirs.

# The icon: the SVG as drawn, and PNG sizes rendered from it at build time.
set(LUPOKA_ICON_SVG ${PROJECT_SOURCE_DIR}/data/desktop/lupoka.svg)
set(LUPOKA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(LUPOKA_ICON_DIR ${PROJECT_BINARY_DIR}/icons/hicolor)
set(icon_pngs)
foreach(size IN LISTS LUPOKA_ICON_SIZES)
  list(APPEND icon_pngs ${LUPOKA_ICON_DIR}/${size}x${size}/apps/lupoka.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:render_icon> ${LUPOKA_ICON_SVG} ${LUPOKA_ICON_DIR} ${LUPOKA_ICON_SIZES}
  DEPENDS render_icon ${LUPOKA_ICON_SVG}
  COMMENT "Rendering the icon's PNG sizes")
add_custom_target(icons ALL DEPENDS ${icon_pngs})

install(TARGETS lupoka RUNTIME DESTINATION bin)
# The program's data folder: the sample documents (and whatever else data/lfs holds).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/lfs/ DESTINATION share/lupoka)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/lupoka.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/lupoka-mime.xml DESTINATION share/mime/packages
  RENAME lupoka.xml)
install(FILES ${LUPOKA_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${LUPOKA_ICON_DIR}/ DESTINATION share/icons/hicolor)

# The Debian package: the libraries it links give its dependencies (dpkg-shlibdeps); what it
# loads at run time without linking is named here: the Japanese faces it draws with, the image
# format plugins (TIFF; SVG comes with the SVG library), and Qt's Japanese texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lupoka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese page layout and printing program")
set(CPACK_PACKAGE_DESCRIPTION
  "ルポカ lays out a page from frames of Japanese text (horizontal or vertical), images and\n\
arrow boxes, and prints it as one page, as card or label sheets, as a poster over joined\n\
sheets or borderless, with mail merge from data files or pasted tables.")
set(CPACK_PACKAGE_CONTACT "lupoka developers <lupoka@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont, fonts-noto-cjk, qt6-image-formats-plugins, qt6-translations-l10n")
# Printing goes through a CUPS spooler, on this machine or one it reaches.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake)
include(CPack)
