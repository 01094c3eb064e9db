# Embedding data into the program, so that it opens no data file and decodes no picture at
# run time. The embedding programs (tools/) run while building, on the building machine:
# - a native build builds them as part of itself;
# - a cross build takes them from MORBELA_HOST_TOOLS (a folder holding morbela_embedder and
#   morbela_pixels) or, when that is empty, builds them with the host's compiler in
#   <build>/host-tools.
if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tools ${CMAKE_BINARY_DIR}/host-tools)
else()
  set(MORBELA_HOST_TOOLS "" CACHE PATH
    "Folder with morbela_embedder and morbela_pixels built for the building machine")
  set(host_tools ${MORBELA_HOST_TOOLS})
  if(NOT host_tools)
    include(ExternalProject)
    set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
    # No toolchain file and no cross settings pass into it: it is a plain host build.
    ExternalProject_Add(morbela_host_tools
      SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/tools
      BINARY_DIR ${host_tools}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${host_tools}/morbela_embedder ${host_tools}/morbela_pixels)
  endif()
  foreach(tool morbela_embedder morbela_pixels)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_tools}/${tool})
    if(TARGET morbela_host_tools)
      add_dependencies(${tool} morbela_host_tools)
    endif()
  endforeach()
endif()

# morbela_embed(<library> FUNCTION <qualified::name> FILES <file>...)
# Builds a static library whose one function, declared by the caller as
#   std::span<const unsigned char> name(std::string_view fileStem);
# returns the bytes of the named file (its name without folder and extension), or an empty span.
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

# morbela_embed_pixels(<library> HEADER <header> TYPE <qualified::Type>
#                      FUNCTION <qualified::name> FILES <png>...)
# Builds a static library whose one function, declared in <header> as
#   Type name(std::string_view fileStem);
# returns the named picture's width, height and pixels, decoded at build time: row by row,
# one word 0x00RRGGBB each (SDL_PIXELFORMAT_RGB888); {} for an unknown name. Type is an
# aggregate {int width; int height; std::span<const std::uint32_t> words;}. The pictures must
# be opaque.
function(morbela_embed_pixels library)
  cmake_parse_arguments(EMBED "" "HEADER;TYPE;FUNCTION" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${library}_pixels.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND morbela_pixels ${out} ${EMBED_HEADER} ${EMBED_TYPE} ${EMBED_FUNCTION} ${EMBED_FILES}
    DEPENDS morbela_pixels ${EMBED_FILES}
    COMMENT "Embedding the pixels of ${library}"
    VERBATIM)
  add_library(${library} STATIC ${out})
endfunction()
