/*
 * Works out which numbered update archive suits this installation and builds its address, and
 * holds the list of release notes. The embedded profile has a fixed number; otherwise the number
 * comes from the settings' server entries, matched against the connection text. No number or no
 * site address means no archive address.
 */
#include "app/UpdateDownload.h"

namespace tovak::app {

namespace {
constexpr int EmbeddedArchive = 6;
}

std::optional<int> updateArchiveNumber(db::Profile profile, const QString& connection, const QStringList& servers) {
  if (profile == db::Profile::Embedded) return EmbeddedArchive;
  for (const QString& entry : servers) {
    // Splitting at the last equals sign lets a name contain one: "a=b=4" gives name "a=b" and
    // number 4. Entries with no sign, or with nothing before it, are passed over.
    const qsizetype eq = entry.lastIndexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString server = entry.left(eq).trimmed();
    bool ok = false;
    const int number = entry.mid(eq + 1).trimmed().toInt(&ok);
    // An empty name would match every connection.
    if (!ok || server.isEmpty()) continue;
    // The name may stand anywhere in the connection text, with case respected, and the first match
    // wins, so the order of entries matters: with "pg1=3" ahead of "pg10=4", a connection to pg10
    // gives 3.
    if (connection.contains(server, Qt::CaseSensitive)) return number;
  }
  return std::nullopt;
}

std::optional<QString> updateArchiveAddress(db::Profile profile, const QString& connection, const Settings& settings) {
  if (settings.UpdateSiteAddress.trimmed().isEmpty()) return std::nullopt;
  const auto number = updateArchiveNumber(profile, connection, settings.UpdateArchiveServers);
  if (!number) return std::nullopt;
  // Number 6 gives a name ending in /tovak6upd.rar.
  return settings.UpdateSiteAddress + QStringLiteral("/tovak%1upd.rar").arg(*number);
}

// The list is built once, on the first call, and later calls return the same object.
const QStringList& releaseNotes() {
  // In the order written, not sorted: the 2021/7/4 note follows the two of 2021/7/21.
  static const QStringList notes{
      QStringLiteral("2021/7/01 車漲有效可分頁"),
      QStringLiteral("2021/7/10 網路版新增對獎加速軟體"),
      QStringLiteral("2021/7/20 修改刪除下注資料包含之前期數"),
      QStringLiteral("2021/7/21 修改各表單小數位數"),
      QStringLiteral("2021/7/21 修改下注表單明細無法顯示之錯誤"),
      QStringLiteral("2021/7/4 新增資料刪除顯示詳細視窗"),
      QStringLiteral("2021/8/14 新增總碰數查詢切出後,列印右下新增總碰數顯示"),
      QStringLiteral("2021/8/23 總碰數切牌扣除原來數量"),
      QStringLiteral("2021/9/04 上下組修改改為同步"),
      QStringLiteral("2021/9/04 對帳匯總加存檔種類"),
      QStringLiteral("2021/10/28 修改中獎倍數與降倍倍數相同不顯示降倍問題"),
      QStringLiteral("2021/11/7 修改下注碰數為4位數"),
      QStringLiteral("2022/06/17 修改連住碰中獎計算錯誤"),
      QStringLiteral("2022/10/03 修改data連接為adodc增加穩定性"),
      QStringLiteral("2022/10/10 修改車漲錯誤"),
      QStringLiteral("2022/11/3 修改下注碰數可儲存,刪除可多筆"),
      QStringLiteral("2022/11/19 總碰數查詢,全車顯示客戶誰下幾碰"),
      QStringLiteral("2022/12/25 總碰數查尋新增預覽列印,存圖"),
      QStringLiteral("2023/1/12 新增2.3.4星漲價功能"),
      QStringLiteral("2023/1/21 新增[賠率設定]超碰倍率設定"),
      QStringLiteral("2023/2/27 下注碰數累計問題"),
      QStringLiteral("2023/5/13 更新車漲降倍碰漲資料庫"),
      QStringLiteral("2023/8/31 更新六合,大樂反轉為7號沒中才算中獎"),
      QStringLiteral("2023/10/4 更新碰漲設定有[其餘]跟沒有[其餘]正確性"),
      QStringLiteral("2025/8/5  新增特別號漲價設定"),
  };
  return notes;
}

}  // namespace tovak::app
