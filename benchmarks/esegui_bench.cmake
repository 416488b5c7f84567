# Runs one benchmark for the suite, at the small size its arguments ask:
#   cmake -DPROGRAMMA=<program> [-DARGOMENTI=a|b|c] [-DFIGURA=<regex>]
#         [-DFIGURE=<n>] [-DPULISCI=<folder>] -P esegui_bench.cmake
# Fails when the program ends in error or, with FIGURA, prints no line that
# matches it (a figure, the median of its rounds, with its goal), or with
# FIGURE not exactly n of them.
# PULISCI is a folder removed first.
if(PULISCI)
  file(REMOVE_RECURSE "${PULISCI}")
endif()
string(REPLACE "|" ";" argomenti "${ARGOMENTI}")
execute_process(COMMAND "${PROGRAMMA}" ${argomenti} RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE errori)
message("${uscita}${errori}")
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "${PROGRAMMA} ended with ${esito}")
endif()
if(FIGURA AND NOT uscita MATCHES "${FIGURA}")
  message(FATAL_ERROR "${PROGRAMMA} printed no figure (${FIGURA})")
endif()
if(FIGURA AND FIGURE)
  string(REGEX MATCHALL "${FIGURA}" stampate "${uscita}")
  list(LENGTH stampate quante)
  if(NOT quante EQUAL FIGURE)
    message(FATAL_ERROR "${PROGRAMMA} printed ${quante} figures of enough rounds with their goals, not ${FIGURE}")
  endif()
endif()
