# The dialogs' fonts, cut down at build time to the characters the game can show, since every
# byte of them is downloaded before the browser's first frame, and named anew, as their
# licence asks of a modified font (cmake/tools/subset_font.py, with fontTools).

# The first python3 on the PATH need not be the system's, which has fontTools.
function(morbela_has_fonttools result python)
  execute_process(COMMAND ${python} -c "import fontTools.subset"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(MORBELA_FONTTOOLS_PYTHON NAMES python3 NAMES_PER_DIR
  VALIDATOR morbela_has_fonttools NO_CMAKE_FIND_ROOT_PATH)
if(NOT MORBELA_FONTTOOLS_PYTHON)
  message(FATAL_ERROR "no python3 with fontTools: run tools/install-deps (package fonttools)")
endif()

# morbela_subset_font(<out.ttf> FROM <font.ttf> FAMILY <new family name>)
# Writes the cut and renamed font to <out.ttf> while building.
function(morbela_subset_font out)
  cmake_parse_arguments(FONT "" "FROM;FAMILY" "" ${ARGN})
  set(script ${PROJECT_SOURCE_DIR}/cmake/tools/subset_font.py)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${MORBELA_FONTTOOLS_PYTHON} ${script} ${FONT_FROM} ${out} ${FONT_FAMILY}
    DEPENDS ${script} ${FONT_FROM}
    COMMENT "Cutting ${FONT_FROM} down to the game's characters"
    VERBATIM)
endfunction()
