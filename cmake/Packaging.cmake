# The Debian package (cpack -G DEB, run by scripts/package): the program, its desktop entry,
# icons and AppStream file under /usr. Library dependencies come from dpkg-shlibdeps; the
# Japanese font and Qt's Japanese translations are what the program loads by name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plotkorvexdata)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korvex)
set(CPACK_PACKAGE_CONTACT "Korvex <support@korvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korvexデータグラフ化ツール - charts Korvex unit data live")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds Korvex measuring units on the local network, starts their tasks and charts what\n\
they measure as it arrives: analog inputs with averages, threshold alerts and data-log\n\
CSV files, counter results against targets with an Andon panel, and a viewer for the\n\
CSV files the tool wrote.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
# The SVG icon engine lets Qt draw the scalable icon; the PNG sizes do without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6")
include(CPack)
