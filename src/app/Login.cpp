#include "app/Login.h"

#include "app/StationCode.h"
#include "core/PasswordHash.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"

namespace tovak::app {
namespace {
const QString kCaption = QStringLiteral("確認資料");

Error refused(const QString& message) { return Error{message, kCaption}; }

Status storePassword(db::Database& main, const QString& table, const QVariant& key, const QString& password) {
  return db::execute(main, QStringLiteral("UPDATE \"%1\" SET \"密碼\" = ? WHERE \"序號\" = ?").arg(table),
                     {hashPassword(password), key});
}

// Only the admin of a new database has never had a password: a new database stores the
// empty one for it, and no screen can give a staff user an empty password since.
bool firstLoginOfNewDatabase(const QString& userName, const QString& stored) {
  return userName == QLatin1String("admin") && passwordMatches(stored, QString());
}

// An empty password opens nothing but that first login; anyone could type it.
bool refusesEmptyPassword(bool staff, const QString& userName, const QString& stored, const QString& typed) {
  return typed.isEmpty() && !(staff && firstLoginOfNewDatabase(userName, stored));
}

// After the stored password matched: an empty one is replaced by a new password the user
// gives twice; a plain or older-form one by the current hash of the typed text.
Status settlePassword(db::Database& main, const QString& table, const QVariant& key, const QString& stored,
                      const QString& typed, const AskNewPassword& askNewPassword) {
  if (typed.isEmpty()) {  // it matched: the admin of a new database
    const auto entry = askNewPassword ? askNewPassword() : std::nullopt;
    if (!entry) return refused(NewPasswordCancelled);
    if (entry->first.isEmpty()) return refused(NewPasswordEmpty);
    if (entry->first != entry->second) return refused(NewPasswordDiffers);
    return storePassword(main, table, key, entry->first);
  }
  // The login goes on when the rehash cannot be stored; the old form still verifies.
  if (passwordNeedsRehash(stored)) storePassword(main, table, key, typed);
  return {};
}

bool adminFlag(const QVariant& v) {
  if (v.isNull()) return false;
  bool ok = false;
  const int n = v.toInt(&ok);
  if (ok) return n != 0;  // yes is stored as true (1 or -1); the number 1 also counts
  return v.toBool();
}
}  // namespace

void applyLoginScreenLoad(const Settings& settings, LoginState& state) {
  state.Formats = AmountFormats::forProfile(settings.WideDecimalProfile);
  state.UserLevel = settings.StaffLevel;
}

void readStationCode(db::Database& station, LoginState& state) {
  const auto code = loadStationCode(station);
  if (code && !code->isEmpty()) state.StationCode = *code;
}

Status login(db::Database& main, db::Database& station, const Settings& settings, LoginState& state,
             const QString& userName, const QString& password, const AskNewPassword& askNewPassword) {
  readStationCode(station, state);

  if (!settings.EngineerPassword.isEmpty() && password == settings.EngineerPassword) {
    state.CurrentUserName = EngineerUserName;
    state.IsAdmin = true;
    state.IsEngineer = true;
    return {};
  }

  if (Status s = db::checkTypedFilter(QStringLiteral("帳號管理"), {QStringLiteral("帳號"), userName}); !s) return s;
  auto staff = db::exec(main,
                        QStringLiteral("SELECT \"序號\", \"帳號\", \"密碼\", \"管理者\", \"群組\" FROM "
                                       "\"帳號管理\" WHERE \"帳號\" = ? ORDER BY \"序號\"") +
                            main.dialect().limit(1),
                        {userName});
  // A database that could not be read says so: it is no refusal of the account.
  if (!staff) return staff.error();
  if (staff->next()) {
    const QString stored = staff->value(2).isNull() ? QString() : staff->value(2).toString();
    if (refusesEmptyPassword(true, staff->value(1).toString(), stored, password) || !passwordMatches(stored, password))
      return refused(QStringLiteral("密碼錯誤"));
    if (Status s = settlePassword(main, QStringLiteral("帳號管理"), staff->value(0), stored, password, askNewPassword);
        !s)
      return s;
    state.IsAdmin = staff->value(1).toString() == QLatin1String("admin") || adminFlag(staff->value(3));
    state.IsEngineer = false;
    state.CurrentUserName = userName;
    state.UserGroup = staff->value(4).toString();
    state.UserLevel = settings.StaffLevel;
    return {};
  }

  auto customer = db::exec(main,
                           QStringLiteral("SELECT \"序號\", \"密碼\", \"編號\", \"姓名\" FROM \"客戶資料\" "
                                          "WHERE \"帳號\" = ? ORDER BY \"序號\"") +
                               main.dialect().limit(1),
                           {userName});
  if (!customer) return customer.error();
  if (!customer->next()) return refused(QStringLiteral("沒有這個帳號"));
  const QString stored = customer->value(1).isNull() ? QString() : customer->value(1).toString();
  if (refusesEmptyPassword(false, userName, stored, password) || !passwordMatches(stored, password))
    return refused(QStringLiteral("密碼錯誤"));
  if (Status s = settlePassword(main, QStringLiteral("客戶資料"), customer->value(0), stored, password, askNewPassword);
      !s)
    return s;
  state.IsAdmin = false;
  state.IsEngineer = false;
  state.UserGroup.clear();
  state.UserLevel = CustomerUserLevel;
  state.LoginCustomerCode = customer->value(2).toString();
  state.LoginCustomerName = customer->value(3).toString();
  state.CurrentUserName = state.LoginCustomerName;
  return {};
}

}  // namespace tovak::app
