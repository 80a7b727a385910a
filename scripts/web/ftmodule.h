/* FreeType's module list for the browser build: the UI font is TrueType, so only its driver,
   the tables and names it reads, the auto-hinter and the anti-aliasing renderer go in. The
   other drivers (CFF, Type 1, CID, PFR, Type 42, bitmap fonts) would be code the page
   downloads and never runs. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
