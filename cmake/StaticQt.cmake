# A static Qt (the Windows build) links into a program only the platform
# plugin of its system. Programs that run on Qt's offscreen platform (the
# tests, the project's tools) get that plugin linked in as well.
function(zol_import_offscreen_plugin target)
    get_target_property(qt_type Qt6::Core TYPE)
    if(qt_type STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
endfunction()
