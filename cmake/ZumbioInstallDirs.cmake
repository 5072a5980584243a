# Where `cmake --install` puts things (GNUInstallDirs): the programs in bin/,
# their data in share/zumbio/, the manual pages in share/man/, the menu entry,
# icons and metainfo in their freedesktop places.
include(GNUInstallDirs)
set(ZUMBIO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zumbio)
# The package's name, not the project's (GNUInstallDirs' DOCDIR would say
# "Zumbio"): Debian looks for the copyright in share/doc/<package>/.
set(ZUMBIO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zumbio)

# The program looks for its data in ../share/zumbio beside the folder of its
# executable (src/shell/Folders.cpp), in the build tree and when installed; a
# layout that breaks that relation would install a program without its data.
file(RELATIVE_PATH ZUMBIO_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zumbio)
if(NOT ZUMBIO_DATA_FROM_BIN STREQUAL "../share/zumbio")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR}) and CMAKE_INSTALL_DATADIR "
                      "(${CMAKE_INSTALL_DATADIR}) must keep the program data at ../share/zumbio from the "
                      "executable's folder, where the program looks for it")
endif()

# Manual pages and the changelog are installed compressed, as man and Debian
# expect them.
find_program(GZIP_PROGRAM gzip REQUIRED)
