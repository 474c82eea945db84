# The Debian package: cpack -G DEB in the build folder. Its dependencies are the packages of
# the shared libraries the programs link (dpkg-shlibdeps), so they follow the build machine,
# and the toolkit's X platform plugin, which is loaded at run time and so escapes
# dpkg-shlibdeps (Qt's own packages only recommend it).
set(CPACK_PACKAGE_NAME nivora)
set(CPACK_PACKAGE_VENDOR "Quelm")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "image file viewer and analyzer for industrial cameras")
# Lines of fewer than 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Nivora opens BMP and uncompressed TIFF files (8, 12 or 16 bits per sample,\n\
monochrome or RGB), shows each image in its own window at 1 % to 10,000 % and\n\
measures a region of interest: statistics, histograms, profiles and image\n\
facts, with CSV export and saving the region as a new image. nivora-cli runs\n\
the same analysis without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nivora maintainers <nivora@quelm.invalid>")
include(CPack)
