/*
 * Tests the maintenance of staff accounts from the screen down to the stored rows. Most tests open
 * frm帳號管理 on a database seeded by the fixture, edit through its fields and buttons, and then read
 * the table with stored() to see what really arrived. Two tests call saveStaffUsers directly, to
 * check its refusals without a screen. The last two work on EditableRows and EditableTable alone,
 * the pending-edit layer with its batch save. Row numbers are shared knowledge throughout: 0 is
 * admin, 1 is amy, 2 is bob, and an added row is 3.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QTest>

#include "support/AppContextFixture.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "app/StaffUsers.h"
#include "app/ui/frm帳號管理.h"
#include "core/PasswordHash.h"
#include "db/Query.h"
#include "widgets/EditableTable.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"

namespace tovak::app {
namespace {

// One row as the database holds it. The password is the raw column value, so a test can tell a
// hash from plain text.
struct StoredUser {
  QString name;
  QString password;
  bool admin;
  QString group;
};

// Three users: admin (from the starting rows), amy with a plain password of an older
// database, bob with a hash.
class StaffUsersTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip raised in the base SetUp only returns from that function. Without this check the
    // context would be built for a profile that is being skipped.
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    add("amy", "plain1", false, "北區");
    add("bob", hashPassword("bob-pw"), false, "");
    for (const char* g : {"北區", "南區"})
      ASSERT_TRUE(db::execute(db(), "INSERT INTO \"群組\" (\"名稱\") VALUES (?)", {QString(g)}));
  }
  db::Database& db() { return m->main(); }
  // Writes by plain SQL, past the checks and hashing of the store, which is how amy can hold the
  // unhashed "plain1". A failing ASSERT leaves only this helper, not the calling test.
  void add(const QString& name, const QString& pw, bool admin, const QString& group) {
    ASSERT_TRUE(db::execute(db(),
                            "INSERT INTO \"帳號管理\" (\"帳號\", \"密碼\", \"管理者\", \"群組\") "
                            "VALUES (?, ?, ?, ?)",
                            {name, pw, admin, group}));
  }
  // Ordered by 序號, so the indices follow the order of insertion and match the rows of the grid. A
  // failed query gives an empty vector, which the size checks of the callers catch.
  std::vector<StoredUser> stored() {
    auto q = db::exec(db(),
                      "SELECT \"帳號\", \"密碼\", \"管理者\", \"群組\" FROM \"帳號管理\" "
                      "ORDER BY \"序號\"");
    std::vector<StoredUser> out;
    while (q && q->next())
      out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toBool(), q->value(3).toString()});
    return out;
  }
  std::unique_ptr<test::MaintContext> m;
};

TEST_P(StaffUsersTest, AddStoresTheHashOfTheTypedPassword) {
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  screen.cmdAdd->click();
  // Rows count from 0: the three seeded users fill 0 to 2, so the added one is current at 3.
  EXPECT_EQ(screen.currentRow(), 3);
  EXPECT_FALSE(screen.chkFields[2]->isChecked());  // a new row starts as no administrator
  // The controls are addressed by index: txtFields[1] is the name, txtFields[0] the password,
  // chkFields[2] the 管理者 flag, and Combo1 the group.
  screen.txtFields[1]->setText("carl");
  screen.txtFields[0]->setText("s3cret");
  screen.chkFields[2]->setChecked(true);
  screen.Combo1->setEditText("南區");
  screen.cmdUpdate->click();
  EXPECT_EQ(messages.shown.size(), 0u);
  const auto users = stored();
  ASSERT_EQ(users.size(), 4u);
  EXPECT_EQ(users[3].name, "carl");
  EXPECT_TRUE(isPasswordHash(users[3].password));
  EXPECT_NE(users[3].password, "s3cret");
  // Checked through passwordMatches and not against a fixed string, so the test doesn't depend on
  // the format of the hash.
  EXPECT_TRUE(passwordMatches(users[3].password, "s3cret"));
  EXPECT_TRUE(users[3].admin);
  EXPECT_EQ(users[3].group, "南區");
  EXPECT_EQ(screen.txtFields[0]->text(), "");  // the box never shows what is stored
}

// A user added without a password could be taken by whoever logs in first with it.
TEST_P(StaffUsersTest, AUserIsNotAddedWithoutAPassword) {
  // A box that was never touched and one that was emptied again look the same but may reach the
  // store differently. Both must be refused.
  for (const bool typedThenErased : {false, true}) {
    SCOPED_TRACE(typedThenErased ? "typed then erased" : "untouched");
    ui::frm帳號管理 screen(m->main());
    widgets::MessageRecorder messages(&screen);
    screen.cmdAdd->click();
    screen.txtFields[1]->setText("dora");
    screen.chkFields[2]->setChecked(true);
    if (typedThenErased) {
      screen.txtFields[0]->setText("x");
      screen.txtFields[0]->setText("");
    }
    screen.cmdUpdate->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.lastText(), QStringLiteral("帳號 dora 尚未輸入密碼,未儲存任何資料"));
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(screen.txtFields[1]->text(), "dora");  // the pending row stays for a password
    // Completes the row that was refused, without a second cmdAdd. The earlier refusal must
    // therefore have left its name and flag pending.
    screen.txtFields[0]->setText("d0ra");
    screen.cmdUpdate->click();
    ASSERT_EQ(stored().size(), 4u);
    EXPECT_TRUE(passwordMatches(stored()[3].password, "d0ra"));
    // Puts the table back to three users, since the second pass expects the same counts of 3 and
    // 4.
    ASSERT_TRUE(db::execute(db(), "DELETE FROM \"帳號管理\" WHERE \"帳號\" = 'dora'"));
  }
}

// Erasing the typed text of a stored user keeps its password: the box is empty for
// "unchanged" too, and a user without a password cannot log in.
TEST_P(StaffUsersTest, AnErasedPasswordKeepsTheStoredOne) {
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  screen.grdDataGrid->setCurrentRow(2);
  // Two edits that end where they began: the box has been changed, yet holds nothing to store.
  screen.txtFields[0]->setText("x");
  screen.txtFields[0]->setText("");
  screen.cmdUpdate->click();
  EXPECT_EQ(messages.shown.size(), 0u);
  EXPECT_TRUE(passwordMatches(stored()[2].password, "bob-pw"));
  // Rules out that the empty text was hashed and stored, which would let bob in with no password.
  EXPECT_FALSE(passwordMatches(stored()[2].password, ""));
}

TEST_P(StaffUsersTest, ChangeKeepsAnUntouchedPasswordAsStored) {
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  screen.grdDataGrid->setCurrentRow(1);
  EXPECT_EQ(screen.txtFields[1]->text(), "amy");
  EXPECT_EQ(screen.txtFields[0]->text(), "");
  EXPECT_EQ(screen.Combo1->currentText(), "北區");
  screen.txtFields[1]->setText("amy2");
  screen.Combo1->setEditText("南區");
  // Leaves amy without storing. Her new name and group must stay pending while bob is edited,
  // because the single click on cmdUpdate below has to store both rows.
  screen.grdDataGrid->setCurrentRow(2);
  EXPECT_EQ(screen.txtFields[0]->text(), "");
  screen.txtFields[0]->setText("new-bob");
  screen.cmdUpdate->click();
  const auto users = stored();
  EXPECT_EQ(users[1].name, "amy2");
  EXPECT_EQ(users[1].password, "plain1");  // untouched: as stored, even a plain old value
  EXPECT_EQ(users[1].group, "南區");
  EXPECT_TRUE(passwordMatches(users[2].password, "new-bob"));
  // The old password must stop working, not merely be joined by the new one.
  EXPECT_FALSE(passwordMatches(users[2].password, "bob-pw"));
  EXPECT_EQ(screen.currentRow(), 2);
}

TEST_P(StaffUsersTest, DeleteMovesToTheNextOrLastRowAndStores) {
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  screen.grdDataGrid->setCurrentRow(1);
  // Deleting stores at once, with no click on cmdUpdate: the table goes from 3 rows to 2 here and
  // to 1 after the next click.
  screen.cmdDelete->click();
  EXPECT_EQ(screen.txtFields[1]->text(), "bob");  // the row that followed
  EXPECT_EQ(stored().size(), 2u);
  screen.cmdDelete->click();  // bob was last: admin, now last, is current
  EXPECT_EQ(screen.txtFields[1]->text(), "admin");
  EXPECT_EQ(messages.shown.size(), 0u);
  screen.cmdDelete->click();  // "admin" stays: the store refuses it
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].name, "admin");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastText(), QStringLiteral("admin 帳號不能改名、取消管理者或刪除,未儲存任何資料"));
}

TEST_P(StaffUsersTest, AdminRowLocksNameFlagAndGroup) {
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  struct Step {
    int row;
    bool locked;
  };
  // Visits admin twice with other rows between, so the lock is seen to be lifted and set again as
  // the current row changes. A lock applied only when the screen opens would fail at the second
  // step.
  for (const Step s : {Step{0, true}, Step{1, false}, Step{0, true}, Step{2, false}}) {
    screen.grdDataGrid->setCurrentRow(s.row);
    EXPECT_EQ(screen.adminLocked(), s.locked) << s.row;
    EXPECT_EQ(screen.txtFields[1]->isEnabled(), !s.locked);
    EXPECT_EQ(screen.chkFields[2]->isEnabled(), !s.locked);
    EXPECT_EQ(screen.Combo1->isEnabled(), !s.locked);
    // The password is the one field of admin that may change, so its box stays open on each row.
    EXPECT_TRUE(screen.txtFields[0]->isEnabled());
  }
  screen.cmdAdd->click();
  EXPECT_FALSE(screen.adminLocked());
  screen.txtFields[1]->setText("Admin");  // letter case matters
  EXPECT_FALSE(screen.adminLocked());
  // The lock follows the text in the name box, not just the stored row: a new, unsaved row is
  // locked as soon as it is called admin.
  screen.txtFields[1]->setText("admin");
  EXPECT_TRUE(screen.adminLocked());
}

TEST_P(StaffUsersTest, RecordBarMovesTheGridAndTheFieldsWithoutEditing) {
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  struct Step {
    int button;
    int row;
    const char* name;
    bool admin;
    const char* group;
  };
  // Button 3 goes to the last row, 1 back, 0 to the first and 2 forward. The order matters,
  // because each step starts from the row the one before reached: 2, 1, 0, then 1.
  const Step steps[] = {
      {3, 2, "bob", false, ""}, {1, 1, "amy", false, "北區"}, {0, 0, "admin", true, ""}, {2, 1, "amy", false, "北區"}};
  for (const Step& s : steps) {
    screen.adodc1->buttons[s.button]->click();
    EXPECT_EQ(screen.currentRow(), s.row) << s.button;
    EXPECT_EQ(screen.txtFields[1]->text(), s.name);
    EXPECT_EQ(screen.chkFields[2]->isChecked(), s.admin);
    EXPECT_EQ(screen.Combo1->currentText(), s.group);
    EXPECT_TRUE(screen.txtFields[0]->text().isEmpty());
  }
  // Now the other direction: a move in the grid must carry the record bar along.
  screen.grdDataGrid->setCurrentRow(2);
  EXPECT_EQ(screen.adodc1->currentRow(), 2);
  // Filling the fields for a newly current row sets their text and check mark just as typing
  // would. None of it may count as an edit, or browsing alone would leave changes to store.
  EXPECT_FALSE(screen.grdDataGrid->rows()->hasPendingChanges());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_P(StaffUsersTest, TheAdminRowCannotBeRenamedUnflaggedOrDeleted) {
  const auto before = stored();
  auto users = loadStaffUsers(db());
  ASSERT_TRUE(users);
  StaffUser admin = (*users)[0];
  ASSERT_EQ(admin.name, "admin");
  // Both copies keep the identity of the stored row, so each differs from it in exactly one
  // protected value.
  StaffUser renamed = admin, unflagged = admin;
  renamed.name = "root";
  unflagged.admin = false;
  struct Case {
    StaffUserEdit edit;
    bool allowed;
  };
  // The allowed case comes last because it really changes the table; the refused ones before it
  // are compared with the untouched state.
  const Case cases[] = {
      {{StaffUserEdit::Change, renamed, std::nullopt}, false},
      {{StaffUserEdit::Change, unflagged, std::nullopt}, false},
      {{StaffUserEdit::Remove, admin, std::nullopt}, false},
      {{StaffUserEdit::Change, admin, QStringLiteral("new-pw")}, true},
  };
  for (const Case& c : cases) {
    // The lock refuses the whole batch, the change of amy before it too.
    StaffUser amy = (*users)[1];
    amy.group = "南區";
    // amy's valid change goes first in the batch, so a store that saved edit by edit would already
    // have written 南區 before it met the refused one.
    const Status s = saveStaffUsers(db(), {{StaffUserEdit::Change, amy, std::nullopt}, c.edit}).status();
    EXPECT_EQ(s.ok(), c.allowed) << c.edit.kind;
    if (c.allowed) continue;
    EXPECT_EQ(s.error().message, QStringLiteral("admin 帳號不能改名、取消管理者或刪除,未儲存任何資料"));
    const auto after = stored();
    EXPECT_EQ(after[0].name, "admin");
    EXPECT_EQ(after[0].admin, before[0].admin);
    EXPECT_EQ(after[1].group, "北區");
  }
  EXPECT_TRUE(passwordMatches(stored()[0].password, "new-pw"));
}

TEST_P(StaffUsersTest, CloseAndRefreshDropPendingEdits) {
  const auto before = stored();
  {
    ui::frm帳號管理 screen(m->main());
    widgets::MessageRecorder messages(&screen);
    screen.grdDataGrid->setCurrentRow(2);
    screen.txtFields[1]->setText("changed");
    screen.cmdAdd->click();
    screen.txtFields[1]->setText("zed");
    // Drops both kinds of pending edit at once, the renamed bob and the added zed: four rows in
    // the grid become three again.
    screen.cmdRefresh->click();
    EXPECT_EQ(screen.grdDataGrid->rows()->rowCount(), 3);
    screen.grdDataGrid->setCurrentRow(2);
    EXPECT_EQ(screen.txtFields[1]->text(), "bob");
    screen.txtFields[1]->setText("changed again");
    screen.cmdClose->click();
  }
  // Read after the block has destroyed the screen, so anything stored while closing or in its
  // destructor would show here too.
  const auto after = stored();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].name, before[i].name);
}

TEST_P(StaffUsersTest, GroupListFollowsTheGroupTable) {
  {
    ui::frm帳號管理 screen(m->main());
    widgets::MessageRecorder messages(&screen);
    ASSERT_EQ(screen.Combo1->count(), 2);
    EXPECT_EQ(screen.Combo1->itemText(0), "北區");
    EXPECT_EQ(screen.Combo1->itemText(1), "南區");
  }
  ASSERT_TRUE(db::execute(db(), "DELETE FROM \"群組\""));
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  EXPECT_EQ(screen.Combo1->count(), 0);
  screen.grdDataGrid->setCurrentRow(2);
  // With the group table empty there is nothing to pick, so this proves that a typed group outside
  // the list is accepted and stored.
  screen.Combo1->setEditText("自訂");
  screen.cmdUpdate->click();
  EXPECT_EQ(stored()[2].group, "自訂");
}

TEST_P(StaffUsersTest, FailedStoreChangesNothingAndKeepsTheEdits) {
  // Adding is refused by the database after the change of amy has already run.
  if (GetParam() == db::Profile::Embedded) {
    // The trigger fires on inserts only. The change of amy passes and the added row fails, which
    // leaves the store half done unless it undoes the first step.
    ASSERT_TRUE(db::execute(db(),
                            "CREATE TRIGGER refuse BEFORE INSERT ON \"帳號管理\" "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  } else {
    // A PostgreSQL trigger can only call a function, so that function has to exist before the
    // trigger is created.
    ASSERT_TRUE(db::execute(db(),
                            "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                            "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
    ASSERT_TRUE(db::execute(db(),
                            "CREATE TRIGGER refuse BEFORE INSERT ON \"帳號管理\" "
                            "FOR EACH ROW EXECUTE FUNCTION refuse()"));
  }
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  screen.grdDataGrid->setCurrentRow(1);
  screen.txtFields[1]->setText("amy2");
  screen.cmdAdd->click();
  screen.txtFields[1]->setText("new");
  screen.txtFields[0]->setText("new-pw");
  screen.cmdUpdate->click();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.lastText().contains("refused"));
  EXPECT_EQ(stored()[1].name, "amy");
  EXPECT_EQ(stored().size(), 3u);
  // Three stored rows plus the added one, still in the grid, and amy2 beside them: the user can
  // try again without typing anything anew.
  EXPECT_EQ(screen.grdDataGrid->rows()->rowCount(), 4);
  EXPECT_EQ(screen.grdDataGrid->rows()->value(1, "帳號").toString(), "amy2");
}

// A name or group longer than its column, or holding a control character, is refused by
// name before any SQL.
TEST_P(StaffUsersTest, OverLongAndControlCharacterTextsAreRefusedByName) {
  // A Change finds its row by 序號, so the refused changes below carry amy's real key and can't fail
  // for want of a matching row.
  const QVariant amy = *db::scalar(db(), "SELECT \"序號\" FROM \"帳號管理\" WHERE \"帳號\" = 'amy'");
  struct Case {
    const char* what;
    StaffUserEdit edit;
    const char* field;  // empty: stored
  } cases[] = {
      {"name of 50", {StaffUserEdit::Add, {{}, QString(50, 'n'), false, ""}, "pw"}, ""},
      {"name of 51", {StaffUserEdit::Add, {{}, QString(51, 'n'), false, ""}, "pw"}, "帳號"},
      {"group of 51", {StaffUserEdit::Add, {{}, "gina", false, QString(51, QChar(0x5340))}, "pw"}, "群組"},
      {"NUL in a name",
       {StaffUserEdit::Change, {amy, QStringLiteral("am") + QChar(0) + "y", false, "北區"}, {}},
       "帳號"},
      {"tab in a group", {StaffUserEdit::Change, {amy, "amy", false, "北\t區"}, {}}, "群組"},
  };
  // The two name cases sit on either side of the limit: 50 characters are stored, 51 are refused.
  // The accepted one adds a fourth user, which is why the rows to compare with are read afresh in
  // each pass.
  for (const Case& c : cases) {
    const auto before = stored();
    const Status s = saveStaffUsers(db(), {c.edit}).status();
    if (*c.field == '\0') {
      EXPECT_TRUE(s.ok()) << c.what << ": " << (s ? "" : s.error().message.toStdString());
      continue;
    }
    ASSERT_FALSE(s.ok()) << c.what;
    EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(c.field)))
        << c.what << ": " << s.error().message.toStdString();
    // PostgreSQL starts its own messages with ERROR. Its absence shows that the text was refused
    // by the program's check and not by the database.
    EXPECT_FALSE(s.error().message.contains("ERROR")) << c.what;
    const auto after = stored();
    ASSERT_EQ(after.size(), before.size()) << c.what;
    EXPECT_EQ(after[1].name, "amy") << c.what;
    EXPECT_EQ(after[1].group, "北區") << c.what;
  }
}

// Two stations: B stores clerk amy's group; A, which read the row before, ticks only 管理者.
// A stores its tick and leaves B's group; where both changed the same value, A's is skipped
// and the user named.
TEST_P(StaffUsersTest, AStoreWritesOnlyWhatThisStationChanged) {
  // The fixture's test database lends its connection to the context: the other station opens
  // the same file or schema.
  test::TestDb view;
  view.schema = m->mainDb->schema;
  // The context has no connection from here until it is given back two lines below. That happens
  // before the ASSERT, so the context is whole again even when the second connection could not be
  // opened.
  view.db = std::move(m->ctx.main);
  auto other = test::openAnotherConnection(view);
  m->ctx.main = std::move(view.db);
  ASSERT_TRUE(other);
  ui::frm帳號管理 screen(m->main());
  widgets::MessageRecorder messages(&screen);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  // Runs after the screen has loaded its rows, so the screen still holds 北區 for amy while the
  // table says 南區. The order is what creates the stale copy.
  ASSERT_TRUE(db::execute(**other, "UPDATE \"帳號管理\" SET \"群組\" = ? WHERE \"帳號\" = 'amy'", {QString("南區")}));
  test::clickRow(screen.grdDataGrid, 1);
  ASSERT_EQ(screen.txtFields[1]->text(), "amy");
  QTest::mouseClick(screen.chkFields[2], Qt::LeftButton);
  ASSERT_TRUE(screen.chkFields[2]->isChecked());
  QTest::mouseClick(screen.cmdUpdate, Qt::LeftButton);
  EXPECT_EQ(messages.shown.size(), 0u);
  EXPECT_TRUE(stored()[1].admin);
  // Writing the whole row as the screen knew it would have put 北區 back here.
  EXPECT_EQ(stored()[1].group, "南區");

  // Both change bob's group: B first.
  test::clickRow(screen.grdDataGrid, 2);
  ASSERT_EQ(screen.txtFields[1]->text(), "bob");
  // Bob's group was empty when the screen read it. The other station's value now differs from that
  // original, which is how the store can tell that the same field was changed twice.
  ASSERT_TRUE(db::execute(**other, "UPDATE \"帳號管理\" SET \"群組\" = ? WHERE \"帳號\" = 'bob'", {QString("南區")}));
  test::keyIn(screen.Combo1->lineEdit(), "West");  // a typed group
  QTest::mouseClick(screen.cmdUpdate, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastText(), QStringLiteral("下列帳號已由其他工作站修改,未存入:\nbob"));
  EXPECT_EQ(stored()[2].group, "南區");
  EXPECT_EQ(screen.Combo1->currentText(), "南區");  // the list shows what is stored now
  test::saveScreenshot(screen.grab().toImage(),
                       test::profileName(GetParam()) + QStringLiteral("-staff-users-after-a-skipped-store.png"));
}

// 關閉, Esc and the close box ask before pending edits are dropped; No keeps the screen and
// the edits, Yes drops them. Nothing pending: no question.
TEST_P(StaffUsersTest, ClosingWithEditsPendingAsksFirst) {
  const QString question = QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?");
  enum How { CloseButton, Escape, CloseBox };
  // Each way of closing gets a screen of its own but shares the database, so the passes rely on
  // nothing having been stored by the one before.
  for (const How how : {CloseButton, Escape, CloseBox}) {
    SCOPED_TRACE(how);
    ui::frm帳號管理 screen(m->main());
    widgets::MessageRecorder messages(&screen);
    screen.show();
    // Simulated clicks and keys are sent to a real window, which has to be on display before they
    // can arrive.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const auto close = [&] {
      if (how == CloseButton) QTest::mouseClick(screen.cmdClose, Qt::LeftButton);
      if (how == Escape) QTest::keyClick(&screen, Qt::Key_Escape);
      if (how == CloseBox) screen.close();
    };
    close();  // nothing pending
    EXPECT_EQ(messages.shown.size(), 0u);
    EXPECT_FALSE(screen.isVisible());
    screen.show();
    test::clickRow(screen.grdDataGrid, 2);
    test::keyIn(screen.txtFields[1], "bobby");
    // The answer for the next question: false is No, true is Yes.
    messages.yesAnswers = {false};
    close();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.lastText(), question);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.txtFields[1]->text(), "bobby");
    messages.yesAnswers = {true};
    close();
    // The count runs on over both attempts: one question answered No and one answered Yes.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored()[2].name, "bob");
  }
}

INSTANTIATE_TEST_SUITE_P(maint, StaffUsersTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

// The pending rows of the table stand-in, apart from any screen.
TEST(maintEditableRows, PendingChangesUntilAccepted) {
  widgets::EditableRows rows({"k", "v"});
  rows.load({{1, "a"}, {2, "b"}, {3, "c"}});
  EXPECT_FALSE(rows.hasPendingChanges());
  rows.setValue(0, "v", "a2");
  rows.setValue(1, "v", "b");  // same value: no change
  rows.removePendingRow(2);
  const int added = rows.appendRow({QVariant(), "d"});
  // Added and removed before any save: the two cancel out, so neither an insert nor a delete may
  // be reported for this row.
  rows.removePendingRow(rows.appendRow({QVariant(), "never stored"}));
  auto changes = rows.pendingChanges();
  // Five actions leave three changes, listed as delete, update, insert: row c goes, a becomes a2,
  // and d is new. Setting b to b and the row that came and went leave no trace.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].kind, widgets::RowChange::Delete);
  EXPECT_EQ(changes[0].original[0], 3);
  EXPECT_EQ(changes[1].kind, widgets::RowChange::Update);
  EXPECT_EQ(changes[1].original[1], "a");
  EXPECT_EQ(changes[1].values[1], "a2");
  // One flag for each column, in column order: k is unchanged, v is changed. Flags like these let
  // a store write only the columns that were edited.
  EXPECT_EQ(changes[1].changed, (std::vector<bool>{false, true}));
  EXPECT_EQ(changes[2].kind, widgets::RowChange::Insert);
  EXPECT_EQ(rows.value(added, "v"), "d");
  rows.acceptChanges();
  EXPECT_FALSE(rows.hasPendingChanges());
  // Three loaded, one deleted, one added.
  EXPECT_EQ(rows.rowCount(), 3);
}

}  // namespace
}  // namespace tovak::app

namespace tovak::app {
namespace {

// The view hands every pending change to its owner's save, and keeps them when it fails.
TEST(maintEditableTable, BatchSaveKeepsEditsUntilTheSaveSucceeds) {
  widgets::EditableRows rows({"k", "v"});
  rows.load({{1, "a"}});
  widgets::EditableTable table;
  table.setRows(&rows);
  size_t handed = 0;
  bool fail = true;
  // Captures by reference, so clearing fail further down changes the outcome of the next save
  // without setting a new function.
  table.setBatchSave([&](const std::vector<widgets::RowChange>& changes) -> Status {
    handed = changes.size();
    if (fail) return Error{"refused"};
    return {};
  });
  EXPECT_TRUE(table.saveBatch().ok());  // nothing pending: nothing handed over
  EXPECT_EQ(handed, 0u);
  rows.setData(rows.index(0, 1), "b");  // an edit made in the grid itself
  rows.appendRow({QVariant(), "c"});
  EXPECT_FALSE(table.saveBatch().ok());
  // The edited row and the appended one arrive together in a single call.
  EXPECT_EQ(handed, 2u);
  EXPECT_TRUE(rows.hasPendingChanges());
  fail = false;
  // Nothing was typed again: the second attempt works from the changes kept after the failure, and
  // only its success clears them.
  EXPECT_TRUE(table.saveBatch().ok());
  EXPECT_FALSE(rows.hasPendingChanges());
}

}  // namespace
}  // namespace tovak::app
