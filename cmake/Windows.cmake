# The Windows build: one exe with SDL2, SDL2_ttf, FreeType and the C and C++ runtimes linked
# in. The libraries are the static ones tools/thirdparty built from Debian's sources; the
# layers ask for them by the names the Linux packages give them.
find_package(SDL2 CONFIG REQUIRED GLOBAL)
find_package(SDL2_ttf CONFIG REQUIRED GLOBAL)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()
add_link_options(-static)
