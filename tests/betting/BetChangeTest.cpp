// The bet change: loading a row, retallying a kind and saving both rows of the bet.
#include <QSqlRecord>

#include <gtest/gtest.h>

#include "SlipFixture.h"
#include "betting/BetChange.h"
#include "support/AppContextFixture.h"

namespace tovak::betting {
namespace {

using test::onPage;

// Every test starts from one bet stored as two rows whose serials differ only in the last letter:
// D for the customer, U for the upper side. The suite runs once for each database profile.
class BetChangeDb : public test::BettingTest {
 protected:
  void SetUp() override {
    BettingTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so this one must stop as
    // well before it touches the database.
    if (IsSkipped()) return;
    // A flat five-number bet: 二星 2 (10 pairs), the upper row at 40 %.
    test::storeBet(db(), "240104100001D",
                   onPage("C01", 1,
                          {{"連碰柱碰", "連碰"},
                           {"資料", "01,02,03,04,05"},
                           {"二星", 2},
                           {"二星碰數", 20},
                           {"客戶姓名", "張一"},
                           {"下注金額", 999}}));
    // Amount and tally are both 40 % of the customer row: 0.8 of 2, and 8 of 20.
    test::storeBet(
        db(), "240104100001U",
        onPage("U01", 3, {{"連碰柱碰", "連碰"}, {"資料", "01,02,03,04,05"}, {"二星", 0.8}, {"二星碰數", 8}}));
  }
  // Joins the selected columns with "|" so that a test can compare a row as one string. The serial
  // is bound, but the column list goes into the SQL as it stands and must already be quoted. A
  // failed query or a missing row gives an empty string.
  QString row(const QString& serial, const char* columns) {
    auto q = db::exec(db(), QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"編號\" = ?").arg(columns), {serial});
    QStringList out;
    if (q && q->next())
      for (int i = 0; i < q->record().count(); ++i) out << q->value(i).toString();
    return out.join('|');
  }
  // Loads the bet before saving, so a refusal while loading comes back as the result too. Only the
  // first kind is marked as changed, which suits boxes made by twoStar.
  Status save(const QString& serial, const std::array<QString, StoredKindCount>& boxes) {
    auto view = LoadBetChange(db(), login, serial);
    if (!view) return view.error();
    BetChangeContext ctx{db(), login, afterWrite};
    return SaveBetChange(ctx, serial, {view->enabled, boxes, {true}}, 39);
  }
  static std::array<QString, StoredKindCount> twoStar(const QString& amount) {
    std::array<QString, StoredKindCount> b;
    b[0] = amount;
    return b;
  }

  LoginState login;
  // Passed to the save, which fails when this returns an error. Left empty, it does not interfere.
  std::function<Status(int)> afterWrite;
};

TEST_P(BetChangeDb, LoadsOnlyTheKindsTheBetHas) {
  auto v = LoadBetChange(db(), login, "240104100001D");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->row.code, "C01");
  EXPECT_EQ(v->row.name, "張一");
  EXPECT_EQ(v->shownText, "01,02,03,04,05");
  EXPECT_TRUE(v->enabled[0]);
  for (size_t k = 1; k < StoredKindCount; ++k) {
    EXPECT_FALSE(v->enabled[k]) << k;
    EXPECT_EQ(v->labels[k], "(0)");
  }
  EXPECT_EQ(v->boxes[0], "2");
  EXPECT_EQ(v->labels[0], "(20)");
  // Five numbers make 10 pairs, so 3 gives 30. Zero is a valid amount with its own label, while a
  // negative one yields no label at all.
  EXPECT_EQ(retallyLabel(0, v->row, "3", 39), "(30)");
  EXPECT_EQ(retallyLabel(0, v->row, "0", 39), "(0)");
  EXPECT_EQ(retallyLabel(0, v->row, "-1", 39), std::nullopt);

  auto missing = LoadBetChange(db(), login, "240104100009D");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "無此下注資料");
  // The bet belongs to C01, so a customer login for C02 must be turned away although the row
  // exists.
  login = LoginState{.UserLevel = 9, .LoginCustomerCode = "C02", .LoginCustomerName = "李二"};
  auto other = LoadBetChange(db(), login, "240104100001D");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().message, "無權限修改此筆資料");
}

TEST_P(BetChangeDb, SavingKeepsTheTwinsRatio) {
  ASSERT_TRUE(save("240104100001D", twoStar("3")));
  EXPECT_EQ(row("240104100001D", "\"二星\", \"二星碰數\", \"下注金額\""), "3|30|999");
  // The customer amount went from 2 to 3, a factor of 1.5, so the upper row goes from 0.8 to 1.2
  // and its tally to 10 x 1.2 = 12.
  EXPECT_EQ(row("240104100001U", "\"二星\", \"二星碰數\""), "1.2|12");
  // Opened on the upper row, the customer row follows the same way.
  ASSERT_TRUE(save("240104100001U", twoStar("0.6")));
  // This continues from the first save: 1.2 to 0.6 halves the upper row, so the customer's 3
  // becomes 1.5.
  EXPECT_EQ(row("240104100001D", "\"二星\", \"二星碰數\""), "1.5|15");
  EXPECT_EQ(row("240104100001U", "\"二星\", \"二星碰數\""), "0.6|6");
}

TEST_P(BetChangeDb, RefusalsAndFailuresStoreNothing) {
  struct Case {
    const char* amount;
    const char* message;
  };
  const char* notANumber = "「下注金額」須為數字,只可輸入數字、正負號及小數點";
  const char* outOfRange = "「下注金額」須在 0 到 999999999999999 之間";
  // The text is judged before its value: 1e3 would be a number within range, yet it is refused
  // because letters are not allowed.
  const Case cases[] = {{"-1", outOfRange},
                        {"3元", notANumber},
                        {"1e3", notANumber},
                        {"1e308", notANumber},
                        {"inf", notANumber},
                        {"nan", notANumber},
                        // 16 digits: a double no longer keeps the amount as typed
                        {"1000000000000000", outOfRange}};
  for (const Case& c : cases) {
    Status s = save("240104100001D", twoStar(QString::fromUtf8(c.amount)));
    ASSERT_FALSE(s) << c.amount;
    EXPECT_EQ(s.error().message, QString::fromUtf8(c.message));
    EXPECT_EQ(s.error().caption, "訊息");
  }
  // The error comes after the first write has been made, so the save has to undo that write for
  // the rows to remain as they were.
  afterWrite = [](int n) { return n == 0 ? Status(Error{"斷線"}) : Status(); };
  EXPECT_FALSE(save("240104100001D", twoStar("3")));
  // The hook is removed first, so the next refusal can come only from the stopped draw.
  afterWrite = nullptr;
  run("UPDATE \"開獎號碼\" SET \"停止\" = ? WHERE \"期別\" = '130105' AND \"種類\" = '今彩539'", {true});
  Status stopped = save("240104100001D", twoStar("3"));
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error().message, "停止下注,請稍候!");
  // Read once, after all the refusals: had any of them stored something, these starting values
  // would differ.
  EXPECT_EQ(row("240104100001D", "\"二星\", \"二星碰數\""), "2|20");
  EXPECT_EQ(row("240104100001U", "\"二星\", \"二星碰數\""), "0.8|8");
}

// A customer login changes no bet of a draw whose winning numbers are entered; staff may.
TEST_P(BetChangeDb, CustomerLoginCannotChangeABetOfADrawWithItsNumbers) {
  run("UPDATE \"開獎號碼\" SET \"號碼一\" = '01' WHERE \"期別\" = '130105' AND \"種類\" = '今彩539'");
  // This login owns the bet, so the refusal can be due only to the winning number entered above.
  login = LoginState{.UserLevel = 9, .LoginCustomerCode = "C01", .LoginCustomerName = "張一"};
  Status refused = save("240104100001D", twoStar("3"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "已開獎,不可再下注或修改!");
  EXPECT_EQ(row("240104100001D", "\"二星\""), "2");
  login = LoginState{};
  EXPECT_TRUE(save("240104100001D", twoStar("3")));
  EXPECT_EQ(row("240104100001D", "\"二星\""), "3");
}

TEST_P(BetChangeDb, EachKindIsTalliedItsOwnWay) {
  struct Case {
    const char* kind;
    const char* text;
    bool mutual;
    int k;
    const char* amount;
    const char* shown;  // the text box
    const char* label;
  };
  // The separator X is shown as "-" for 連柱碰 and as "+" for 柱碰. Two columns of two give 2 x 2 = 4
  // pairs, four mutual numbers give 4 x 3 = 12, and three special numbers at 2.5 give 7.5.
  const Case cases[] = {
      {"連柱碰", "01,02,03X04,05", false, stored::ThreeStar, "2", "01,02,03-04,05", "(12)"},  // C(3,2) x 2 parts
      {"柱碰", "01,02X03,04", false, stored::TwoStar, "1", "01,02+03,04", "(4)"},
      {"天連碰", "01,02,03,04", true, stored::SkyTwo, "1", "01,02,03,04", "(12)"},    // 互碰: n(n-1)
      {"天連碰", "01,02,03,04", false, stored::SkyThree, "0", "01,02,03,04", "(0)"},  // 天三 to 0
      {"反轉", "01,02,03,04,05", false, stored::Reverse, "5", "01,02,03,04,05", "(5)"},
      {"特號", "01,02,03", false, stored::SpecialNumber, "2.5", "01,02,03", "(7.5)"},
  };
  // The fixture's own bet already uses 01, so the serials made here start at 02.
  int n = 2;
  for (const Case& c : cases) {
    const QString serial = QStringLiteral("2401041000%1D").arg(n++, 2, 10, QLatin1Char('0'));
    const QString amountColumn = QString::fromUtf8(StoredKinds[static_cast<size_t>(c.k)].amountColumn);
    // The kind is stored with an amount of 1 because loading enables only kinds the bet has. No
    // upper row is stored, so the save must also work for a bet without its twin.
    test::storeBet(db(), serial,
                   onPage("C01", 1,
                          {{"連碰柱碰", QString::fromUtf8(c.kind)},
                           {"資料", QString::fromUtf8(c.text)},
                           {"互碰", c.mutual},
                           {amountColumn, 1}}));
    auto v = LoadBetChange(db(), login, serial);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->shownText, QString::fromUtf8(c.shown)) << c.kind;
    EXPECT_EQ(retallyLabel(c.k, v->row, QString::fromUtf8(c.amount), 39), QString::fromUtf8(c.label)) << c.kind;
    BetChangeEdit edit{v->enabled, {}, {}};
    edit.boxes[static_cast<size_t>(c.k)] = QString::fromUtf8(c.amount);
    edit.changed[static_cast<size_t>(c.k)] = true;
    BetChangeContext ctx{db(), login, {}};
    ASSERT_TRUE(SaveBetChange(ctx, serial, edit, 39));
    const QString comboColumn = QString::fromUtf8(StoredKinds[static_cast<size_t>(c.k)].comboColumn);
    // The stored tally, put in brackets, must equal the label shown before saving, so the screen
    // and the database cannot disagree.
    EXPECT_EQ("(" + row(serial, ("\"" + comboColumn + "\"").toUtf8().constData()) + ")", QString::fromUtf8(c.label))
        << c.kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BetChangeDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting
