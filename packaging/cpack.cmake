# The Debian package, built by `cpack -G DEB` in a build folder (README,
# "Package"). Its Depends come from the programs themselves (dpkg-shlibdeps);
# what they use only when present is recommended.
set(KALVORIN_PACKAGE_MAINTAINER "The KALVORIN developers"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvorin)
set(CPACK_PACKAGE_VENDOR "The KALVORIN developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALVORIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "test equations of two-valued logic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[Kalvorin checks an equation such as X=(a+/b).(/a+b), lists its complete
truth table, simplifies it algebraically and shows the simplified equation.
A table mode takes the value of each row instead, and a results window
replays the table with lamps and push buttons. The user interface is in
French.

The package holds the desktop program, kalvorin, and the command line,
kalvorin-cli, for scripts.]])

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The French texts of Qt's own buttons and dialogs (qtbase_fr.qm), and the
# font the windows' layout is measured in; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
# Where only Wayland is available, without X11.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
