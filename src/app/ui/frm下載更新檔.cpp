#include "app/ui/frm下載更新檔.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/UpdateDownload.h"
#include "db/Database.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

frm下載更新檔::frm下載更新檔(const QString& mainConnection, const Settings& settings, QWidget* parent)
    : QDialog(parent), mainConnection_(mainConnection), settings_(settings) {
  setObjectName(QStringLiteral("frm下載更新檔"));
  setWindowTitle(QStringLiteral("下載更新檔"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(widgets::twipsSize(6675, 3465));

  Frame1 = new QGroupBox(QStringLiteral("說明"), this);
  Frame1->setGeometry(twipsRect(120, 120, 6435, 2280));
  Label1 = new QLabel(QStringLiteral("下載檔名為tovak?upd.rar"), Frame1);
  Label1->setGeometry(twipsRect(240, 360, 6000, 400));
  Label2 = new QLabel(QStringLiteral("請勿自行下載,需先問清楚,有時不是給你用的"), Frame1);
  Label2->setGeometry(twipsRect(240, 960, 6000, 400));
  // The folder the program runs from, where the update's files belong.
  Label3 = new QLabel(
      QStringLiteral("下載後覆蓋%1下的檔案").arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())),
      Frame1);
  Label3->setGeometry(twipsRect(240, 1560, 6000, 400));
  Command1 = new QPushButton(QStringLiteral("關閉程式並下載"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twipsRect(1200, 2640, 2200, 500));
  Command2 = new QPushButton(QStringLiteral("離開"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twipsRect(3720, 2640, 1600, 500));

  openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  endProgram = [] { QCoreApplication::exit(0); };
  connect(Command1, &QPushButton::clicked, this, &frm下載更新檔::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frm下載更新檔::Command1_Click() {
  // The connection text names the profile, whether or not the database is open.
  const db::Profile profile = db::isServerConnection(mainConnection_) ? db::Profile::Server : db::Profile::Embedded;
  const auto address = updateArchiveAddress(profile, mainConnection_, settings_);
  // Without an archive there is nothing to fetch: the operator is told and the program stays.
  if (!address) {
    widgets::showMessage(this,
                         settings_.UpdateSiteAddress.trimmed().isEmpty()
                             ? QStringLiteral("沒有可下載的更新檔:未設定更新網址")
                             : QStringLiteral("沒有可下載的更新檔:這個資料庫連線沒有對應的更新檔"),
                         QStringLiteral("訊息"));
    return;
  }
  if (!openUrl(QUrl(*address))) {
    // No browser: the program stays so that the operator can fetch the archive by hand.
    widgets::showMessage(this, QStringLiteral("無法開啟瀏覽器: %1").arg(*address), QStringLiteral("錯誤"));
    return;
  }
  endProgram();
}

}  // namespace tovak::app::ui
