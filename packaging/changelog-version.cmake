# Run by cpack before it packs: the version being packed has its entry at the
# top of packaging/changelog, which the package installs as its changelog.
file(READ "${CPACK_ZUMBIO_CHANGELOG}" changelog LIMIT 200)
string(REGEX MATCH "^[^\n]*" entry "${changelog}")
string(REPLACE "." "\\." version_pattern "${CPACK_PACKAGE_VERSION}")
if(NOT entry MATCHES "^zumbio \\(${version_pattern}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${entry}\": add an entry for ${CPACK_PACKAGE_VERSION} on top")
endif()
