# Installing the game as a Linux desktop application:
#
#   <prefix>/bin/houseflip                                   the game
#   <prefix>/share/houseflip/                                its assets, sound clips and bot routes
#   <prefix>/share/applications/<id>.desktop                 the menu entry
#   <prefix>/share/metainfo/<id>.metainfo.xml                the software-centre description
#   <prefix>/share/icons/hicolor/<size>/apps/<id>.png|svg    the icon, drawn by tools/icons
#
# The installed game finds its assets from its own location (bin/ -> ../share/houseflip), so the
# install prefix may change at install time (cmake --install --prefix, DESTDIR) and the game still
# runs from any working folder. Included from the top CMakeLists before the modules, so the
# compile definitions reach them; the install rules run at the end of the top directory, once
# every target exists.

include(GNUInstallDirs)

# The desktop id: the name of the .desktop entry, the metainfo component and the icon, and the
# window's class (X11 WM_CLASS, Wayland app id), so desktops tie the running window to its entry.
set(HF_DESKTOP_ID org.example.houseflip)
# The day the project's VERSION was released, for the metainfo's release entry: change the two
# together.
set(HF_RELEASE_DATE 2026-12-26)
set(HF_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/houseflip)
# From the binary's folder to the asset folder, relative so a relocated prefix still works.
file(RELATIVE_PATH HF_INSTALL_ASSETS_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${HF_INSTALL_ASSETS_DIR})
add_compile_definitions(HF_INSTALL_ASSETS_FROM_BIN="${HF_INSTALL_ASSETS_FROM_BIN}"
                        HF_DESKTOP_ID="${HF_DESKTOP_ID}")

# The icon sizes of the hicolor theme we ship (a scalable SVG comes with them).
set(HF_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(HF_ICONS_DIR ${CMAKE_BINARY_DIR}/generated/icons)

function(hf_install_rules)
  # A game run from its build folder takes its window icon from the icons this build drew.
  if(TARGET houseflip_app)
    target_compile_definitions(houseflip_app PRIVATE HF_BUILD_ICONS_DIR="${HF_ICONS_DIR}")
  endif()
  if(TARGET houseflip)
    install(TARGETS houseflip RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  # The layouts are the authoring source of the room templates; the game reads the templates.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${HF_INSTALL_ASSETS_DIR}
          PATTERN layouts EXCLUDE)
  # The clips are synthesised by this build; they sit beside the bank that names them.
  if(TARGET hf_sounds)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/sounds/ DESTINATION ${HF_INSTALL_ASSETS_DIR}/sounds
            FILES_MATCHING PATTERN "*.wav")
  endif()
  # The recorded tap routes of the self-playing bot (--autoplay).
  install(FILES ${CMAKE_SOURCE_DIR}/tools/rooms/planned-routes.json
                ${CMAKE_SOURCE_DIR}/tools/levelcheck/proven-routes.json
          DESTINATION ${HF_INSTALL_ASSETS_DIR}/routes OPTIONAL)

  set(HF_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/houseflip.desktop.in
                 ${HF_PACKAGING_OUT}/${HF_DESKTOP_ID}.desktop @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/houseflip.metainfo.xml.in
                 ${HF_PACKAGING_OUT}/${HF_DESKTOP_ID}.metainfo.xml @ONLY)
  install(FILES ${HF_PACKAGING_OUT}/${HF_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${HF_PACKAGING_OUT}/${HF_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  if(TARGET hf_icons)
    install(DIRECTORY ${HF_ICONS_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL hf_install_rules)
