# Maintenance screens of the shell: station code, staff users, update download and
# release notes, data deletion, money rescaling, calculator.
list(APPEND APP_SOURCES
  StationCode.cpp
  StaffUsers.cpp
  UpdateDownload.cpp
  DataDeletion.cpp
  MoneyRescale.cpp
  Calculator.cpp)
list(APPEND APP_UI_SOURCES
  ui/FRM電腦編號.cpp
  ui/frm帳號管理.cpp
  ui/frm下載更新檔.cpp
  ui/frm修改記錄.cpp
  ui/FRM資料刪除.cpp
  ui/Form1.cpp
  ui/Calculator.cpp)
