# How the files are installed, as Debian's own packages have them: programs stripped of
# everything but their code, manual pages and the changelog compressed, and each package's
# copyright and changelog in its documentation folder. Two parts: KOLVO_PARTIE_FENETRE (the
# window, its desktop files) and KOLVO_PARTIE_COMMANDE (kolvo-report, without Qt), which
# the Debian packages follow.

set(KOLVO_PARTIE_FENETRE kolvo)
set(KOLVO_PARTIE_COMMANDE kolvo-report)

set(KOLVO_MAINTAINER "Équipe Kolvo <equipe@kolvo.org>" CACHE STRING "Maintainer of the Debian packages")
set(KOLVO_HOMEPAGE "https://kolvo.org/" CACHE STRING "Home page of the project")

find_program(KOLVO_GZIP gzip REQUIRED)

# Installs the program of target into bin/ as part of partie. When stripping (cmake --install
# --strip, and the packages), the .comment and .note sections, which only name the tools
# that built it, go as well: strip alone keeps them.
function(kolvo_installer_programme cible partie)
  install(TARGETS ${cible} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${partie})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${cible}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${partie})
endfunction()

# Compresses source into the build folder as gzip -9n does for Debian (no name, no date, so
# that two builds give the same bytes) and returns the compressed file's path in sortie.
function(kolvo_compresser source nom sortie)
  set(fichier ${CMAKE_CURRENT_BINARY_DIR}/${nom}.gz)
  get_filename_component(dossier ${fichier} DIRECTORY)
  file(MAKE_DIRECTORY ${dossier})
  add_custom_command(OUTPUT ${fichier}
    COMMAND ${KOLVO_GZIP} -9nc ${source} > ${fichier}
    DEPENDS ${source} VERBATIM)
  set(${sortie} ${fichier} PARENT_SCOPE)
endfunction()
