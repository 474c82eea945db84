# Debian packages the two set-up commands need.
BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev qt6-base-dev libxcb1-dev
  libspng-dev libtiff-dev libaravis-dev libusb-1.0-0-dev)
RUN_PACKAGES=("${BUILD_PACKAGES[@]}")
# Tests also need: the X server, a window manager and their tools for the end-to-end tests,
# the writers of the third-party fixtures (matplotlib: its own colour maps, for the viewer's
# pseudo-colour tests), clang for the fuzz targets, and the checkers of the
# installed files and of the Debian package (debootstrap makes the clean root it is installed in).
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" xvfb openbox xdotool x11-utils x11-apps imagemagick libtiff-tools netpbm
  python3 python3-numpy python3-pil python3-tifffile python3-matplotlib clang libclang-rt-14-dev
  desktop-file-utils appstream groff-base debootstrap parallel lintian aravis-tools)
# Sample files no one here wrote, read by the third-party tests: valid and invalid TIFFs of a
# TIFF checker, an image library's data folder, a TIFF decoder's test images. Installed
# without their recommended packages, which the tests do not need.
SAMPLE_PACKAGES=(checkit-tiff python3-skimage librust-tiff-dev)
