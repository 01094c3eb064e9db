# morbela_embed(<library> FUNCTION <qualified::name> FILES <file>...)
# Builds a static library whose one function, declared by the caller as
#   std::span<const unsigned char> name(std::string_view fileStem);
# returns the bytes of the named file (its name without folder and extension),
# or an empty span. The program then opens no data file at run time.
add_executable(morbela_embedder ${CMAKE_CURRENT_LIST_DIR}/embedder.cpp)

function(morbela_embed library)
  cmake_parse_arguments(EMBED "" "FUNCTION" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${library}_embedded.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND morbela_embedder ${out} ${EMBED_FUNCTION} ${EMBED_FILES}
    DEPENDS morbela_embedder ${EMBED_FILES}
    COMMENT "Embedding ${library}"
    VERBATIM)
  add_library(${library} STATIC ${out})
endfunction()
