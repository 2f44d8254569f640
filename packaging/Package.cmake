# The Debian package, made by CPack in a build folder: cpack -G DEB.
# It installs under /usr what `cmake --install` installs; the package's dependencies are those of
# the libraries the program links, found by dpkg-shlibdeps, and the plugins Qt loads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME matrix-class)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The matrix-class developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "demonstration of a matrix class on two integer matrices")
set(CPACK_PACKAGE_DESCRIPTION "\
A small desktop program that demonstrates a matrix class and a class derived
from it on two integer matrices of up to 100 rows and 100 columns. The window,
with Russian texts, lets one fix the dimensions of the two matrices and fill
them value by value, and then shows whether a column of matrix 1 equals a
column of matrix 2, the transposition of either matrix, or their product.")

set(MATRIX_PACKAGE_MAINTAINER "The matrix-class developers <matrix-class@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MATRIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so not seen among the linked libraries: the SVG icon engine and image format;
# and the font the window is laid out for, Liberation Sans, of the metrics of Arial. Captions fit
# in any other font too, condensed or narrowed, but the window then no longer looks as designed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation2")
# The condensed faces for captions too wide in the window's font; Qt's Wayland plugin, on which
# the program runs under KDE Plasma on Wayland, drawn sharp at any display scale (without it,
# through XWayland, which every other desktop gets); and Qt's catalogues of its own texts, for
# the entry fields' context menus in Russian (without them, in English): the program works
# without each, so they are recommended, which apt installs by default, not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-extra, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
