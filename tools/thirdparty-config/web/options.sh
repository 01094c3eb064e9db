# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by tools/thirdparty for the browser build. The page's transfer size counts, so the
# libraries carry only what the game uses there: one canvas drawn through window surfaces,
# software blits between 32-bit surfaces, events and timers; TrueType text through SDL2_ttf.

# No sound, game controllers, sensors, OpenGL or SDL_Renderer; the browser's video driver only
# (the dummy and offscreen drivers would be linked in as fallbacks). The power, filesystem,
# locale and URL functions are not called (links open through the page's own script).
sdl_options=(
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_RENDER=OFF
  -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF
  -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
)
# Every surface the game blits is 32 bits per pixel: SDL's blitters for 1- and 8-bit and
# RGB565 sources, its generated table of blitters (reached only where the 32-bit ones give
# none), RLE and YUV would never run.
sdl_cflags="-DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0"
sdl_cflags+=" -DSDL_HAVE_BLIT_AUTO=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_YUV=0"

# FreeType registers only the modules this list names (it replaces the source's ftmodule.h).
freetype_modules=$config/ftmodule.h
