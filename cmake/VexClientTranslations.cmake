# vex_client_translations(<target> <ts-file> [SOURCES ...]): the French texts of a client library
# in <ts-file> (translations/<name>_fr.ts beside it), read by lupdate from the target's sources
# (and any further SOURCES), compiled by the build into :/i18n/<name>_fr.qm inside the library.
# Each window family keeps its own file; the program loads every file of the chosen language.
function(vex_client_translations target ts_file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES")
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(absolute)
  foreach(source IN LISTS sources arg_SOURCES)
    if(IS_ABSOLUTE ${source})
      list(APPEND absolute ${source})
    else()
      list(APPEND absolute ${folder}/${source})
    endif()
  endforeach()
  # The session's texts go through Text(context, source), which lupdate reads as translate().
  qt_add_translations(${target} TS_FILES ${ts_file} RESOURCE_PREFIX /i18n SOURCES ${absolute}
                      LUPDATE_OPTIONS -no-obsolete -tr-function-alias translate+=Text)
endfunction()
