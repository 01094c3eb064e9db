/* The FreeType modules the browser build registers: the game draws only TrueType fonts
 * (through SDL2_ttf, hinted by their own instructions) with the anti-aliasing renderer.
 * Modules left out here are not referenced, so the linker drops them. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
