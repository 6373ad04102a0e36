/*
 * Runs app::login and app::applyLoginScreenLoad on new main and station test databases, then
 * checks the returned Status, the LoginState and the stored password. The cases pin the order in
 * which a login is decided: the engineer password first, whatever the user name, then a staff row,
 * then a customer row. The screen load has to fill the state before a login, because a refused
 * login is expected to leave the staff level it set. Successful logins can also write to the
 * database, since plain and older passwords are replaced by a new hash, so the tests read the
 * stored value back.
 */
#include <optional>

#include <gtest/gtest.h>

#include "app/Login.h"
#include "core/PasswordHash.h"
#include "db/Query.h"
#include "support/TestDb.h"

using namespace tovak;

namespace {
// Made with Python: hashlib.pbkdf2_hmac("sha256", b"old-pw", b"saltsaltsaltsalt", 1000, 32).
const char* const kOlderHash = "svpSDuY8X51MU7l29rJgj+asmnmq/+eXeAtH0vucG0Y=";

// Holds everything one login needs. The constructor keeps an order: settings first, then
// applyLoginScreenLoad, which copies StaffLevel 1 into state.UserLevel, then the rows. Tests that
// expect level 1 after a refusal rely on that copy.
struct Fixture {
  std::unique_ptr<test::TestDb> main;
  std::unique_ptr<test::TestDb> station;
  Settings settings;
  LoginState state;
  explicit Fixture(db::Profile p) : main(test::makeTestDb(p)), station(test::makeStationDb()) {
    settings.EngineerPassword = QStringLiteral("Eng1neer");
    settings.StaffLevel = 1;
    app::applyLoginScreenLoad(settings, state);
    // A new database has an admin row of its own with an empty password. It goes first, so that
    // the admin added next is the one a login finds.
    db::execute(**main, QStringLiteral("DELETE FROM \"帳號管理\""));
    // The flag is off on purpose: the login still has to give this user admin rights, by the name.
    addStaff(QStringLiteral("admin"), hashPassword(QStringLiteral("root")), false, QString());
    addStaff(QStringLiteral("amy"), hashPassword(QStringLiteral("pw")), true, QStringLiteral("北區"));
    // Two rows share the name bob, and the order of these two calls decides which has the lower
    // 序號. The first is in plain text, so it also serves the test of hashing at login.
    addStaff(QStringLiteral("bob"), QStringLiteral("plain"), false, QStringLiteral("南區"));
    addStaff(QStringLiteral("bob"), hashPassword(QStringLiteral("second")), true, QString());
    // The same user name is added as a customer below with another password, which shows that a
    // staff row hides the customer row.
    addStaff(QStringLiteral("shared"), hashPassword(QStringLiteral("staffpw")), false, QString());
    addCustomer(QStringLiteral("C01"), QStringLiteral("王小明"), QStringLiteral("wang"),
                hashPassword(QStringLiteral("cpw")));
    addCustomer(QStringLiteral("C02"), QStringLiteral("李四"), QStringLiteral("shared"),
                hashPassword(QStringLiteral("custpw")));
    addCustomer(QStringLiteral("C03"), QStringLiteral("陳五"), QStringLiteral("chen"), QStringLiteral("Old"));
  }
  // Returns void because ASSERT_TRUE needs that. A failure leaves this helper only: it is
  // recorded, but the constructor or test that called goes on.
  void addStaff(const QString& user, const QString& pw, bool admin, const QString& group) {
    ASSERT_TRUE(db::execute(
        **main, QStringLiteral("INSERT INTO \"帳號管理\" (\"帳號\",\"密碼\",\"管理者\",\"群組\") VALUES (?,?,?,?)"),
        {user, pw, admin, group}));
  }
  // The 類型 is fixed to '客戶', so a test that needs another kind of row can't use this helper.
  void addCustomer(const QString& code, const QString& name, const QString& user, const QString& pw) {
    ASSERT_TRUE(db::execute(
        **main,
        QStringLiteral(
            "INSERT INTO \"客戶資料\" (\"編號\",\"姓名\",\"帳號\",\"密碼\",\"類型\") VALUES (?,?,?,?,'客戶')"),
        {code, name, user, pw}));
  }
  // Passes no callback for a new password, so a login through this helper can't prompt. Tests of
  // the prompt call app::login themselves.
  Status login(const QString& user, const QString& pw) {
    return app::login(**main, **station, settings, state, user, pw);
  }
};
}  // namespace

class LoginOnEachProfile : public test::ProfileTest {};

TEST_P(LoginOnEachProfile, KindsOfLogin) {
  // For a refused case only user, password and error are read. The other columns are fillers
  // there, as the refusal branch compares with fixed values.
  struct Case {
    const char* user;
    const char* password;
    const char* error;  // nullptr: accepted
    const char* name;
    bool admin;
    // Staff and engineer cases expect 1, the fixture's StaffLevel; the accepted customer expects
    // 9, which doesn't come from the settings.
    int level;
    const char* group;
    const char* customerCode;
  };
  const Case cases[] = {
      {"", "Eng1neer", nullptr, "工程師", true, 1, "", ""},     // any user name
      {"amy", "Eng1neer", nullptr, "工程師", true, 1, "", ""},  // even a staff user's
      {"amy", "pw", nullptr, "amy", true, 1, "北區", ""},
      {"admin", "root", nullptr, "admin", true, 1, "", ""},    // admin even when flag is off
      {"bob", "plain", nullptr, "bob", false, 1, "南區", ""},  // lower 序號 wins
      {"bob", "second", "密碼錯誤", "", false, 1, "", ""},
      {"amy", "PW", "密碼錯誤", "", false, 1, "", ""},  // letter case matters
      {"wang", "cpw", nullptr, "王小明", false, 9, "", "C01"},
      {"wang", "x", "密碼錯誤", "", false, 1, "", ""},
      {"nobody", "x", "沒有這個帳號", "", false, 1, "", ""},
      {"shared", "custpw", "密碼錯誤", "", false, 1, "", ""},  // staff row always wins
      {"shared", "staffpw", nullptr, "shared", false, 1, "", ""},
      {"amy", "eng1neer", "密碼錯誤", "", false, 1, "", ""},
  };
  for (const auto& c : cases) {
    // Each case gets new databases and a new state, because an accepted login changes both: bob's
    // plain password, for one, is stored as a hash afterwards.
    Fixture f(GetParam());
    const Status s = f.login(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
    SCOPED_TRACE(std::string(c.user) + "/" + c.password);
    if (c.error) {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.error().message, QString::fromUtf8(c.error));
      EXPECT_EQ(s.error().caption, "確認資料");
      // A refusal must leave the state as the screen load made it: no name, no admin rights, and
      // level 1 even when the name belongs to a customer.
      EXPECT_TRUE(f.state.CurrentUserName.isEmpty());
      EXPECT_FALSE(f.state.IsAdmin);
      EXPECT_EQ(f.state.UserLevel, 1);
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    EXPECT_EQ(f.state.CurrentUserName, QString::fromUtf8(c.name));
    EXPECT_EQ(f.state.IsAdmin, c.admin);
    EXPECT_EQ(f.state.UserLevel, c.level);
    EXPECT_EQ(f.state.UserGroup, QString::fromUtf8(c.group));
    EXPECT_EQ(f.state.LoginCustomerCode, QString::fromUtf8(c.customerCode));
    EXPECT_EQ(f.state.StationCode, "1");
  }
}

TEST_P(LoginOnEachProfile, PlainPasswordLogsInOnceThenIsHashed) {
  Fixture f(GetParam());
  ASSERT_TRUE(f.login(QStringLiteral("bob"), QStringLiteral("plain")));
  // There are two rows for bob, so the order by 序號 matters: scalar has to read the row that logged
  // in, not the second one, which was a hash from the start.
  const QString staffStored =
      db::scalar(**f.main, QStringLiteral("SELECT \"密碼\" FROM \"帳號管理\" WHERE \"帳號\"='bob' ORDER BY \"序號\""))
          ->toString();
  EXPECT_TRUE(isPasswordHash(staffStored));
  EXPECT_TRUE(passwordMatches(staffStored, QStringLiteral("plain")));

  ASSERT_TRUE(f.login(QStringLiteral("chen"), QStringLiteral("Old")));
  const QString customerStored =
      db::scalar(**f.main, QStringLiteral("SELECT \"密碼\" FROM \"客戶資料\" WHERE \"帳號\"='chen'"))->toString();
  EXPECT_TRUE(isPasswordHash(customerStored));
  // The hash still takes the same password, and only it.
  EXPECT_TRUE(f.login(QStringLiteral("chen"), QStringLiteral("Old")));
  // The leading blank makes it another password: typed passwords aren't trimmed before they are
  // compared.
  EXPECT_FALSE(f.login(QStringLiteral("chen"), QStringLiteral(" Old")));
}

// Both attempts share one state. If the refused customer login left the customer level 9 behind,
// amy would carry it into her staff login, so the level is checked again after it.
TEST_P(LoginOnEachProfile, RefusedCustomerThenStaffGetsStaffLevel) {
  Fixture f(GetParam());
  EXPECT_FALSE(f.login(QStringLiteral("wang"), QStringLiteral("bad")));
  ASSERT_TRUE(f.login(QStringLiteral("amy"), QStringLiteral("pw")));
  EXPECT_EQ(f.state.UserLevel, 1);
  EXPECT_TRUE(f.state.IsAdmin);
}

// A typed user name reaches the server only as a name could be stored: a control character
// or a name longer than the column is refused in words on both profiles, never as SQL text.
TEST_P(LoginOnEachProfile, OddUserNamesAreRefusedInWords) {
  Fixture f(GetParam());
  // One name has a NUL in its middle, one a tab at its end, and one is 51 characters long, a
  // single character over the limit of 50.
  const struct {
    QString user, message;
  } cases[] = {
      {QStringLiteral("am") + QChar(0) + QStringLiteral("y"), QStringLiteral("「帳號」不可含控制字元")},
      {QStringLiteral("amy\t"), QStringLiteral("「帳號」不可含控制字元")},
      {QString(51, QLatin1Char('w')), QStringLiteral("「帳號」最多 50 個字")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // The password is amy's real one, so a login that trimmed the tab from "amy\t" would get in.
    // The refusal must come from the name itself.
    const Status s = f.login(c.user, QStringLiteral("pw"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, c.message);
    EXPECT_TRUE(f.state.CurrentUserName.isEmpty());
  }
}

// Also covers the TEST_P tests of this suite further down, since GoogleTest expands the suite when
// it starts, not at this line.
INSTANTIATE_TEST_SUITE_P(Profiles, LoginOnEachProfile, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(Login, EmptyEngineerPasswordIsNeverAnEngineerLogin) {
  Fixture f(db::Profile::Embedded);
  // The engineer password and the typed one are now both empty and would compare equal. User x has
  // no row, so the answer must be that the account is unknown.
  f.settings.EngineerPassword.clear();
  const Status s = f.login(QStringLiteral("x"), QString());
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().message, "沒有這個帳號");
}

TEST(Login, MissingStoredPasswordMatchesNothing) {
  Fixture f(db::Profile::Embedded);
  // The password is a null QString and the typed one is null too. The two must not count as a
  // match, and the user gets the usual wrong-password message.
  f.addStaff(QStringLiteral("nopw"), QString(), false, QString());
  EXPECT_EQ(f.login(QStringLiteral("nopw"), QString()).error().message, "密碼錯誤");
}

TEST_P(LoginOnEachProfile, AnEmptyPasswordLogsInOnlyWithANewOneGivenTwice) {
  // Each case is one answer to the prompt. "n3w" against "n3W" shows that the two entries are
  // compared with their letter case.
  struct Case {
    std::optional<app::NewPasswordEntry> typed;  // nullopt: a prompt is cancelled
    const char* error;                           // nullptr: logged in
  };
  const Case cases[] = {
      {std::nullopt, "沒有設定新密碼,不能登入"},
      {app::NewPasswordEntry{"", ""}, "新密碼不可空白"},
      {app::NewPasswordEntry{"n3w", "n3W"}, "兩次輸入的新密碼不同"},
      {app::NewPasswordEntry{"n3w", "n3w"}, nullptr},
  };
  for (const Case& c : cases) {
    // A new database: admin with an empty password.
    auto main = test::makeTestDb(GetParam());
    // Fixture can't serve here, as it deletes the staff rows a new database starts with, and the
    // untouched admin row is what this test needs.
    auto station = test::makeStationDb();
    Settings settings;
    LoginState state;
    // Counts the prompts. Exactly one is expected in every case, so a blank or mismatched answer
    // ends the login instead of asking again.
    int asked = 0;
    const Status s = app::login(**main, **station, settings, state, QStringLiteral("admin"), QString(), [&] {
      ++asked;
      return c.typed;
    });
    EXPECT_EQ(asked, 1);
    const QString stored =
        db::scalar(**main, QStringLiteral("SELECT \"密碼\" FROM \"帳號管理\" WHERE \"帳號\" = 'admin'"))->toString();
    if (c.error) {
      ASSERT_FALSE(s.ok());
      EXPECT_EQ(s.error().message, QString::fromUtf8(c.error));
      EXPECT_TRUE(state.CurrentUserName.isEmpty());
      // The refused answer wasn't stored: the password still matches the empty text, so the next
      // attempt can prompt again.
      EXPECT_TRUE(passwordMatches(stored, QString()));
      continue;
    }
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    EXPECT_TRUE(state.IsAdmin);
    EXPECT_EQ(state.UserLevel, 2);  // the staff level of the default settings
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(passwordMatches(stored, QStringLiteral("n3w")));
    EXPECT_FALSE(passwordMatches(stored, QString()));
    // Without anyone to ask, an empty password never logs in.
    LoginState other;
    EXPECT_FALSE(app::login(**main, **station, settings, other, QStringLiteral("admin"), QString()));
  }
}

TEST_P(LoginOnEachProfile, OlderHashesVerifyAndAreReplacedAtLogin) {
  Fixture f(GetParam());
  // PBKDF2-HMAC-SHA256 of "old-pw", 1000 rounds, salt "saltsaltsaltsalt".
  const QString older =
      QStringLiteral("pbkdf2_sha256$1000$c2FsdHNhbHRzYWx0c2FsdA==$%1").arg(QString::fromLatin1(kOlderHash));
  f.addStaff(QStringLiteral("olga"), older, false, QString());
  // Tried before the right password, while the older hash is still stored, so it is that format
  // which must tell the letter cases apart.
  EXPECT_FALSE(f.login(QStringLiteral("olga"), QStringLiteral("old-PW")));
  ASSERT_TRUE(f.login(QStringLiteral("olga"), QStringLiteral("old-pw")));
  const QString stored =
      db::scalar(**f.main, QStringLiteral("SELECT \"密碼\" FROM \"帳號管理\" WHERE \"帳號\" = 'olga'"))->toString();
  EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_FALSE(passwordNeedsRehash(stored));
  // Checks the replacement hash, as the login before it already rewrote the row. A hash made from
  // the wrong text would lock the user out here.
  EXPECT_TRUE(f.login(QStringLiteral("olga"), QStringLiteral("old-pw")));
}

TEST(LoginScreenLoad, FormatsAndStaffLevel) {
  struct Case {
    bool wide;
    int level;
    const char* f0;
    const char* f1;
    const char* f2;
  };
  // The wide profile adds two decimals to each format, so "0.0" becomes "0.000". The two levels
  // differ as well, to show that StaffLevel reaches UserLevel unchanged, 0 included.
  for (const Case& c : {Case{false, 2, "0", "0.0", "0.00"}, Case{true, 0, "0.00", "0.000", "0.0000"}}) {
    Settings s;
    s.WideDecimalProfile = c.wide;
    s.StaffLevel = c.level;
    LoginState st;
    app::applyLoginScreenLoad(s, st);
    EXPECT_EQ(st.Formats.AmountFormat, c.f0);
    EXPECT_EQ(st.Formats.AmountFormatFine, c.f1);
    EXPECT_EQ(st.Formats.AmountFormatFiner, c.f2);
    EXPECT_EQ(st.UserLevel, c.level);
    EXPECT_FALSE(st.IsAdmin);
    EXPECT_TRUE(st.CurrentUserName.isEmpty());
  }
}

// Only the admin of a new database, whose password was never set, is asked for one; every
// other empty or cleared password refuses the login, and nobody is asked.
TEST_P(LoginOnEachProfile, NoOtherEmptyPasswordOpensTheLogin) {
  // The staff field picks the table: true adds a staff row, false a customer row, where adminFlag
  // isn't used. None of the names is among the fixture's own, so the added row is the one found.
  struct Case {
    const char* user;
    bool staff;
    bool adminFlag;
    bool hashed;  // the hash of the empty text, as a cleared password was stored
  };
  const Case cases[] = {
      {"boss", true, true, false},  // a flagged staff user added without a password
      {"boss", true, true, true},     {"clerk", true, false, false},
      {"wang0", false, false, true},  // a customer whose password was cleared
      {"wang0", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + (c.hashed ? " hashed" : " plain"));
    Fixture f(GetParam());
    const QString user = QString::fromUtf8(c.user);
    // QString(QLatin1String("")) is empty but not null, unlike QString(). The plain cases
    // therefore hand over an empty text, not a missing one.
    const QString stored = c.hashed ? hashPassword(QString()) : QString(QLatin1String(""));
    if (c.staff)
      f.addStaff(user, stored, c.adminFlag, QString());
    else
      f.addCustomer(QStringLiteral("C09"), QStringLiteral("空密"), user, stored);
    int asked = 0;
    const Status s = app::login(**f.main, **f.station, f.settings, f.state, user, QString(), [&] {
      ++asked;
      // The answer would be a valid new password, so a login that wrongly prompted would succeed.
      // The test would then fail on the status as well as on the count.
      return std::optional<app::NewPasswordEntry>(app::NewPasswordEntry{"taken", "taken"});
    });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "密碼錯誤");
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(f.state.CurrentUserName.isEmpty());
    EXPECT_FALSE(f.state.IsAdmin);
    EXPECT_TRUE(f.state.LoginCustomerCode.isEmpty());
  }
}
