#include "db/TypedText.h"

#include <gtest/gtest.h>

namespace tovak::db {
namespace {

// Control characters are refused in every typed text, DEL among them; memo columns alone
// take line breaks and tabs.
TEST(TypedText, ControlCharactersAreRefusedDelIncluded) {
  const QString del(QChar(0x7F));
  struct Case {
    const char* name;
    QString table, column, text;
    bool refused;
  } cases[] = {
      {"DEL in a name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王") + del, true},
      {"DEL in a memo", QStringLiteral("客戶資料"), QStringLiteral("群組"), QStringLiteral("A") + del, true},
      {"C1 control in a name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王") + QChar(0x9B), true},
      {"tab in a name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王\t"), true},
      {"tab in a memo", QStringLiteral("客戶資料"), QStringLiteral("群組"), QStringLiteral("A\tB"), false},
      {"plain name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王~"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Status s = checkTypedTexts(c.table, {{c.column, c.text}});
    EXPECT_EQ(!s.ok(), c.refused);
    if (!s.ok()) {
      EXPECT_EQ(s.error().message, QStringLiteral("「%1」不可含控制字元,未儲存任何資料").arg(c.column)); }
  }
}

}  // namespace
}  // namespace tovak::db
