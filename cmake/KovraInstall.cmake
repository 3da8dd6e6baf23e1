# The install: `cmake --install <tree> [--prefix P]` puts
#   P/lib/kovra/home/                 KOVRA16.EXE, the default key map and the help document
#   P/lib/kovra/windows/system/       the layer and the archiver libraries
#   P/bin/kovra                       the launcher (the user's own program folder)
#   P/share/applications/kovra.desktop
#   P/share/icons/hicolor/NxN/apps/kovra.png
# Every RUNPATH is relative ($ORIGIN), so the tree works wherever it lands.
set(KOVRA_INSTALL_TREE lib/kovra)

install(TARGETS kovra16 RUNTIME DESTINATION ${KOVRA_INSTALL_TREE}/home)
install(FILES ${KOVRA_INSTALL_KEY_MAP} ${KOVRA_HOME_DIR}/KOVRA16.HLP DESTINATION ${KOVRA_INSTALL_TREE}/home)
install(TARGETS win16 UNLHA unzip_dll unarj_dll ish_dll
        LIBRARY DESTINATION ${KOVRA_INSTALL_TREE}/windows/system)
install(PROGRAMS ${KOVRA_SYSTEM_DIR}/UNLHASFX.BIN DESTINATION ${KOVRA_INSTALL_TREE}/windows/system)

# The launcher finds the tree from its own folder.
file(RELATIVE_PATH KOVRA_PROGRAM_FROM_BIN /prefix/bin /prefix/${KOVRA_INSTALL_TREE})
configure_file(${CMAKE_SOURCE_DIR}/app/install/kovra.in ${CMAKE_BINARY_DIR}/install/kovra @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/kovra DESTINATION bin)

# The desktop entry starts the launcher by its installed path, so it works
# whether or not the prefix's bin/ is on the session's PATH (a path with
# blanks is quoted, as the desktop entry format asks).
install(CODE "
  set(KOVRA_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/kovra\")
  if(KOVRA_EXEC MATCHES \" \")
    set(KOVRA_EXEC \"\\\"\${KOVRA_EXEC}\\\"\")
  endif()
  configure_file(\"${CMAKE_SOURCE_DIR}/app/install/kovra.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/install/kovra.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/install/kovra.desktop DESTINATION share/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/app/resources/art/icons/kovra_${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kovra.png)
endforeach()
