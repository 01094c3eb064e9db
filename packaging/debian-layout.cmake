# Run by CPack on the staged files before it builds the Debian package: where Debian's layout
# differs from `cmake --install`'s. A game's program lives in /usr/games there, and is stripped
# as the Debian tools strip (no compiler notes left).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${usr}/${CPACK_MORBELA_BINDIR}/${CPACK_MORBELA_PROGRAM}")
set(game "${usr}/games/${CPACK_MORBELA_PROGRAM}")

file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${program}" "${game}")
file(GLOB left "${usr}/${CPACK_MORBELA_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/${CPACK_MORBELA_BINDIR}")
endif()
execute_process(
  COMMAND "${CPACK_MORBELA_STRIP}" --remove-section=.comment --remove-section=.note
          --strip-unneeded "${game}"
  COMMAND_ERROR_IS_FATAL ANY)
