# What `cmake --install` puts on a station, and the Debian package CPack makes of it: the program,
# its menu entry and its icon. Nothing of the tests, benchmarks or sources is installed; the
# book's data folder is the user's, so a package neither ships nor removes it.
include(GNUInstallDirs)
# Installing needs only the program: `make package` builds it, not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS tovak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tovak.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tovak.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The build number orders two builds of one version, so a newer build installs over an older one.
set(TOVAK_BUILD_NUMBER 1)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND count MATCHES "^[0-9]+$")
    set(TOVAK_BUILD_NUMBER ${count})
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Back office of a lottery betting book")
set(CPACK_PACKAGE_DESCRIPTION
    "Bets on 今彩539, 天天樂, 大樂透 and 六合彩, payout rates, price rises and rate reductions, winning numbers, the prize check, a receivables ledger and statements.")
set(CPACK_PACKAGE_CONTACT "TOVAK <tovak@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TOVAK_BUILD_NUMBER})
set(CPACK_DEBIAN_PACKAGE_SECTION office)
# The libraries the program links are computed from the binary; what it loads at run time (the
# SQL drivers, the display plugins, the faces for Chinese text, the dialogs' translations) is named.
# No database server: the book chooses whether to run PostgreSQL.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, fonts-arphic-uming, fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
