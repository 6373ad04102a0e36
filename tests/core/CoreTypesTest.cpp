/*
 * Pins the exact results of small core helpers: game names and labels, station codes, serial
 * numbers, password hashes, settings loading and file-name parts. Several tests walk a table of
 * cases, so a new case there is a new row. The password tests share one piece of state, the
 * current hash cost, which a test that changes it has to put back before it ends. The settings
 * test works on an ini file in a temporary directory of its own.
 */
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

#include "core/FileNames.h"
#include "core/GameKind.h"
#include "core/PasswordHash.h"
#include "core/Serials.h"
#include "core/Settings.h"

using namespace tovak;

TEST(GameKind, SwitchOrderAndColumnNames) {
  struct Case {
    GameKind g;
    const char* name;
    int q;
    const char* prefix;
    const char* suffix;
  };
  const Case cases[] = {
      {GameKind::Jin539, "今彩539", 39, "台539", "A"},
      {GameKind::TianTianLe, "天天樂", 39, "加539", "D"},
      {GameKind::DaLeTou, "大樂透", 49, "台649", "B"},
      {GameKind::LiuHeCai, "六合彩", 49, "港649", "C"},
  };
  // Counts along with the rows, so their order is under test too: gameAt(0) has to be Jin539 and
  // gameAt(3) LiuHeCai.
  int i = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(gameAt(i++), c.g);
    EXPECT_EQ(gameName(c.g), QString::fromUtf8(c.name));
    EXPECT_EQ(gameFromName(QString::fromUtf8(c.name)), c.g);
    EXPECT_EQ(gameMaxNumber(c.g), c.q);
    EXPECT_EQ(GameColumnPrefix(c.g), QString::fromUtf8(c.prefix));
    EXPECT_EQ(GameColumnSuffix(c.g), QString::fromUtf8(c.suffix));
  }
  // A name outside the table gives an empty optional rather than some default game.
  EXPECT_FALSE(gameFromName(QStringLiteral("威力彩")).has_value());
}

TEST(StationCode, OneCharacterOneToNineOrAToZ) {
  // These are the two ends of each accepted range.
  for (const char* good : {"1", "9", "A", "Z"}) EXPECT_TRUE(isValidStationCode(QString::fromLatin1(good)));
  // "0" lies just below "1", "a" shows that case matters, and "AB" is made of good characters but
  // is one too long.
  for (const char* bad : {"", "0", "a", "AB", "#", " "})
    EXPECT_FALSE(isValidStationCode(QString::fromLatin1(bad))) << bad;
}

TEST(Serials, ShapesAndLimits) {
  // Six day digits and the station character make seven characters, which is the offset passed to
  // serialSequence below.
  const QString prefix = serialPrefix(QDate(2026, 1, 5), QStringLiteral("A"));
  EXPECT_EQ(prefix, "260105A");
  EXPECT_EQ(BetSerial(prefix, 1).value(), "260105A00001");
  EXPECT_EQ(BetSerial(prefix, 99999).value(), "260105A99999");
  EXPECT_FALSE(BetSerial(prefix, 100000).has_value());  // refused, never wrapped
  // Receipts have four digits where bets have five, so 9999 is the last one and 10000 is refused.
  EXPECT_EQ(ReceiptNumber(prefix, 12).value(), "260105A0012");
  EXPECT_FALSE(ReceiptNumber(prefix, 10000).has_value());
  // Skips 7 characters and reads the next 5, "00421", as 421; the "D" after them is not read.
  EXPECT_EQ(serialSequence(QStringLiteral("260105A00421D"), 7, 5), 421);
  // The text ends before position 7, so there is no sequence and the answer is 0.
  EXPECT_EQ(serialSequence(QStringLiteral("260105"), 7, 5), 0);
  // Without a station character the serial has 11 characters.
  EXPECT_EQ(BetSerial(serialPrefix(QDate(2026, 1, 5), QString()), 1)->size(), 11);
}

TEST(Serials, DayTextIsTwoDigitYearMonthAndDay) {
  struct Case {
    QDate day;
    const char* text;
  };
  // The century is dropped: 2100 gives "00", just as 2000 would, so the text alone does not
  // identify the year.
  const Case cases[] = {
      {QDate(2026, 1, 5), "260105"},
      {QDate(2005, 12, 31), "051231"},
      {QDate(1999, 10, 9), "991009"},
      {QDate(2100, 2, 3), "000203"},
      {QDate(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(serialDayText(c.day), QString::fromLatin1(c.text)) << c.text;
}

TEST(PasswordHash, SaltedHashAndPlainFallback) {
  const QString h1 = hashPassword(QStringLiteral("秘密pw"));
  const QString h2 = hashPassword(QStringLiteral("秘密pw"));
  EXPECT_NE(h1, h2);  // salted
  EXPECT_TRUE(isPasswordHash(h1));
  EXPECT_FALSE(h1.contains(QStringLiteral("秘密pw")));
  EXPECT_TRUE(passwordMatches(h1, QStringLiteral("秘密pw")));
  EXPECT_FALSE(passwordMatches(h1, QStringLiteral("秘密PW")));
  // An empty password that was hashed can be matched, unlike the missing stored value further
  // down.
  EXPECT_TRUE(passwordMatches(hashPassword(QString()), QString()));
  // A stored text that is not a hash is compared as it stands, case included.
  EXPECT_TRUE(passwordMatches(QStringLiteral("abc"), QStringLiteral("abc")));
  EXPECT_FALSE(passwordMatches(QStringLiteral("abc"), QStringLiteral("ABC")));
  EXPECT_FALSE(passwordMatches(QString(), QString()));       // missing matches nothing
  EXPECT_TRUE(h1.startsWith(QStringLiteral("$argon2id$")));  // libsodium's Argon2id string
  EXPECT_FALSE(passwordNeedsRehash(h1));
  EXPECT_TRUE(passwordNeedsRehash(QStringLiteral("abc")));
}

// Tests hash at a lowered cost; the program's own hashes take libsodium's interactive limits
// (64 MiB, two passes), and a hash made at another cost is replaced at the next login.
TEST(PasswordHash, ProgramHashesAtInteractiveLimits) {
  // The setter hands back the cost in force before, which is kept for the restore at the end.
  const PasswordHashCost lowered = setPasswordHashCost(programPasswordHashCost());
  const QString program = hashPassword(QStringLiteral("pw"));
  EXPECT_TRUE(program.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << program.toStdString();
  EXPECT_FALSE(passwordNeedsRehash(program));
  setPasswordHashCost(lowered);
  const QString cheap = hashPassword(QStringLiteral("pw"));
  // The cost goes up again before the question, because passwordNeedsRehash judges a hash against
  // the cost now in force.
  setPasswordHashCost(programPasswordHashCost());
  EXPECT_TRUE(passwordNeedsRehash(cheap));
  // Still matches, since an Argon2id string carries the cost it was made with.
  EXPECT_TRUE(passwordMatches(cheap, QStringLiteral("pw")));
  setPasswordHashCost(lowered);
}

TEST(Settings, DefaultsAndUnreadableValues) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("tovak.ini"));
  // The file does not exist yet, so each field checked here holds its default.
  Settings none = Settings::load(ini);
  EXPECT_EQ(none.StaffLevel, 2);
  EXPECT_FALSE(none.WideDecimalProfile);
  EXPECT_TRUE(none.EngineerPassword.isEmpty());
  EXPECT_FALSE(none.ShowMoneyRescale);

  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "[General]\nStaffLevel=abc\nWideDecimalProfile=maybe\nEngineerPassword=x1\nShowMoneyRescale="
      "true\n\x01\x02garbage\n");
  // Closing flushes the text to disk before load reads it.
  f.close();
  Settings odd = Settings::load(ini);
  // "abc" is no number and "maybe" no truth value, so both fall back to their defaults, while the
  // readable values beside them are still taken.
  EXPECT_EQ(odd.StaffLevel, 2);
  EXPECT_FALSE(odd.WideDecimalProfile);
  EXPECT_EQ(odd.EngineerPassword, "x1");
  EXPECT_TRUE(odd.ShowMoneyRescale);
}

TEST(FileNames, StoredTextMadeSafe) {
  EXPECT_EQ(safeFileNamePart(QStringLiteral("王/小明")), "王_小明");
  // Three characters become two underscores, so the replacement is not one for one.
  EXPECT_EQ(safeFileNamePart(QStringLiteral("../etc")), "__etc");
  EXPECT_EQ(safeFileNamePart(QStringLiteral("a\\b\nc")), "a_b_c");
  EXPECT_EQ(safeFileNamePart(QStringLiteral("115/12/17")), "115_12_17");
}
