# The Debian packages: cpack -G DEB in the build folder makes two of them, kolvo (the
# window) and kolvo-report (the command alone, which needs no Qt, for a machine without a
# desktop). Their dependencies are those that dpkg-shlibdeps finds for the
# installed programs (dpkg-dev).

set(CPACK_PACKAGE_NAME kolvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kolvo")
set(CPACK_PACKAGE_CONTACT "${KOLVO_MAINTAINER}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${KOLVO_PARTIE_FENETRE} ${KOLVO_PARTIE_COMMANDE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOLVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KOLVO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# data files installed by the root: no file in the packages belongs to the user who built it
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The descriptions in English, as Debian's archive has them; their translations belong to
# Debian's translation files, not to the package.
string(TOUPPER ${KOLVO_PARTIE_FENETRE} fenetre)
set(CPACK_DEBIAN_${fenetre}_PACKAGE_NAME kolvo)
set(CPACK_DEBIAN_${fenetre}_DESCRIPTION "viewer of the EXIF and IPTC metadata of photos
Kolvo lists the images of a folder, optionally with its sub-folders, and
shows the metadata chosen among 27 (camera, focal length, shutter speed,
aperture, date taken, ISO, caption, keywords, credits, origin...) as a
formatted report or as separated values, to copy, save as RTF or text, or
print. It reads JPEG, TIFF, PNG and the raw files of most cameras, and never
writes them. Its interface is in French.")
# Plugins that no binary links: the window's pictures are SVG (Qt's SVG image plugin), and
# the window needs a platform plugin. The French texts of Qt's own dialogs come with the
# translations.
set(CPACK_DEBIAN_${fenetre}_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_${fenetre}_PACKAGE_RECOMMENDS "kolvo-report, qt6-translations-l10n")

string(TOUPPER ${KOLVO_PARTIE_COMMANDE} commande)
set(CPACK_DEBIAN_${commande}_PACKAGE_NAME kolvo-report)
set(CPACK_DEBIAN_${commande}_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_${commande}_DESCRIPTION "EXIF and IPTC metadata of photos as a table, for scripts
kolvo-report lists the images of folders, or of a list of files, reads their
EXIF and IPTC metadata and writes the report of Kolvo's window for scripts
and batch work: separated values, RTF, CSV (RFC 4180) or JSON. It needs
no desktop.")

include(CPack)
