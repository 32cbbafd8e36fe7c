# The Debian package: cpack -G DEB in the build folder. Its dependencies are those that
# dpkg-shlibdeps finds for the installed programs (dpkg-dev).

set(CPACK_PACKAGE_NAME kolvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kolvo")
set(CPACK_PACKAGE_CONTACT "Équipe Kolvo <kolvo@example.org>" CACHE STRING "Maintainer of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "visionneuse des méta-données EXIF et IPTC des photos")
set(CPACK_PACKAGE_DESCRIPTION
  "Kolvo liste les images d'un dossier et affiche les méta-données choisies\nparmi 27 (appareil, focale, vitesse, date, ISO, légende, mots-clés,\ncrédits...), en un rapport mis en forme ou en colonnes, à copier, enregistrer\nou imprimer. La commande kolvo-report écrit le même rapport pour les scripts\n(colonnes, CSV, JSON).")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins that no binary links: the window's pictures are SVG (Qt's SVG image plugin), and
# the window needs a platform plugin. The French texts of Qt's own dialogs come with the
# translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
