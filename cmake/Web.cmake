# The browser's build: the static libraries tools/thirdparty built from Debian's sources, asked
# for by the names the Linux packages give them.
find_package(SDL2 CONFIG REQUIRED GLOBAL)
find_package(SDL2_ttf CONFIG REQUIRED GLOBAL)
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${lib})
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()

# The page, its programs and what makes it installable (web/) are written here.
set(MORBELA_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the static web site")
