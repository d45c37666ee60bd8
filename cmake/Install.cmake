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

# Manual pages (English, and Japanese under ja) and the changelog, compressed as Debian keeps
# them (gzip -9n: no name or time stamp inside, so the same sources give the same bytes).
set(LUPOKA_APPSTREAM_ID example.c_seed_5add60c0.lupoka)
set(LUPOKA_PACKAGE_DOCS ${PROJECT_BINARY_DIR}/package-docs)
set(package_docs)
foreach(page IN ITEMS "man/lupoka.1" "man/ja/lupoka.1" "debian/changelog.in")
  string(REGEX REPLACE "\\.in$" "" out "${page}")
  configure_file(${PROJECT_SOURCE_DIR}/data/${page} ${LUPOKA_PACKAGE_DOCS}/${out} @ONLY)
  add_custom_command(OUTPUT ${LUPOKA_PACKAGE_DOCS}/${out}.gz
    COMMAND gzip -9nkf ${LUPOKA_PACKAGE_DOCS}/${out}
    DEPENDS ${LUPOKA_PACKAGE_DOCS}/${out}
    COMMENT "Compressing ${out}")
  list(APPEND package_docs ${LUPOKA_PACKAGE_DOCS}/${out}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${package_docs})
install(FILES ${LUPOKA_PACKAGE_DOCS}/man/lupoka.1.gz DESTINATION share/man/man1)
install(FILES ${LUPOKA_PACKAGE_DOCS}/man/ja/lupoka.1.gz DESTINATION share/man/ja/man1)
install(FILES ${LUPOKA_PACKAGE_DOCS}/debian/changelog.gz ${PROJECT_SOURCE_DIR}/data/debian/copyright
  DESTINATION share/doc/lupoka)

# AppStream metadata. A screenshot must be a web address: the build grabs the main window
# (manual_images/main_window.png, shipped with the manuals); where the project publishes that
# picture, give its address as LUPOKA_SCREENSHOT_URL and the metadata names it.
set(LUPOKA_SCREENSHOT_URL "" CACHE STRING "Web address of the published main_window.png")
set(LUPOKA_METAINFO_SCREENSHOTS "")
if(LUPOKA_SCREENSHOT_URL)
  set(LUPOKA_METAINFO_SCREENSHOTS "  <screenshots>\n    <screenshot type=\"default\">\n      <caption>A card layout with its input pane</caption>\n      <image>${LUPOKA_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/lupoka.metainfo.xml.in
  ${LUPOKA_PACKAGE_DOCS}/${LUPOKA_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${LUPOKA_PACKAGE_DOCS}/${LUPOKA_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)

# The Debian package: the libraries it links give its dependencies (dpkg-shlibdeps); what it
# loads at run time without linking is named here: the Japanese faces it draws with, the image
# format plugins (TIFF; SVG comes with the SVG library), and Qt's Japanese texts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lupoka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese page layout and printing program")
# Debian's limit: 80 columns a line of the extended description (a Japanese character is two).
set(CPACK_PACKAGE_DESCRIPTION
  "ルポカ lays out a page from frames of Japanese text (horizontal or\n\
vertical, with Japanese line breaking and decoration), images and arrow\n\
boxes, and prints it as one page, as card or label sheets, on label tape\n\
or roll paper, as a poster over joined sheets or borderless, with mail\n\
merge from data files or pasted tables. Its windows are in Japanese.")
set(CPACK_PACKAGE_CONTACT "Seed 5add60c0 maintainers <maintainers@users.noreply.c-seed-5add60c0.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help commands open the manuals through xdg-open. The IPA faces stand in for the faces the
# documents name; Noto CJK is the fallback for what they lack.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont, qt6-image-formats-plugins, qt6-translations-l10n, xdg-utils")
# Printing goes through a CUPS spooler, on this machine or one it reaches.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, cups")
# The PDF guides (poster and borderless printing) open in the desktop's PDF viewer.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "evince | okular | atril | qpdfview | mupdf")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackStripNotes.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake)
include(CPack)
