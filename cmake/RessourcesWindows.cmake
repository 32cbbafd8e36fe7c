# Qt for Windows is built here without its SVG module: the window's pictures, SVG files in its
# resources, are rendered to PNG when the build is configured. Each picture keeps its name in
# the resources, so that the code names one picture on every system: Qt reads a picture by its
# content when its name's extension has no reader. Drawn on a 16-pixel grid, the pictures are
# rendered at twice that size, which Qt halves cleanly on a usual screen.

find_program(KOLVO_RSVG rsvg-convert REQUIRED)

# Adds to cible the resource file qrc (a path relative to the current source folder) with its
# SVG pictures turned into PNG ones.
function(kolvo_ressources_png cible qrc)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${qrc})
  get_filename_component(nom ${qrc} NAME_WE)
  set(dossier ${CMAKE_CURRENT_BINARY_DIR}/${nom}-png)
  file(MAKE_DIRECTORY ${dossier})
  file(READ ${source} texte)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  string(REGEX MATCHALL "<file[^>]*>[^<]*</file>" entrees "${texte}")
  foreach(entree IN LISTS entrees)
    string(REGEX MATCH "<file( alias=\"([^\"]*)\")?>([^<]*)</file>" _ "${entree}")
    set(chemin "${CMAKE_MATCH_3}")
    set(alias "${CMAKE_MATCH_2}")
    if(alias STREQUAL "")
      set(alias "${chemin}")
    endif()
    if(NOT chemin MATCHES "\\.svg$")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER ${alias} fichier)
    set(png ${dossier}/${fichier}.png)
    set(svg ${CMAKE_CURRENT_SOURCE_DIR}/${chemin})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
    if(NOT EXISTS ${png} OR ${svg} IS_NEWER_THAN ${png})
      execute_process(COMMAND ${KOLVO_RSVG} --width=32 --keep-aspect-ratio --output=${png} ${svg}
        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    string(REPLACE "${entree}" "<file alias=\"${alias}\">${png}</file>" texte "${texte}")
  endforeach()
  file(CONFIGURE OUTPUT ${dossier}/${nom}.qrc CONTENT "${texte}" @ONLY)
  target_sources(${cible} PRIVATE ${dossier}/${nom}.qrc)
endfunction()
