tovak_add_test(maint_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MaintFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataDeletionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoneyRescaleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StationCodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaffUsersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CalculatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDownloadTest.cpp
  LIBS tovak_app_ui)
