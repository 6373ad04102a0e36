/*
 * Checks the book that adds up credited amounts per key and remembers which customer page each
 * amount came from, together with the key packing, row look-up and sorting around it. A credit
 * goes to the entry of its key, to the book's total and, when a label is given, to a source pair;
 * packed and text keys must reach the same entry. Rows can be removed or sorted between credits,
 * so the tests also check that look-ups still land on the right row. Many quantities are compared
 * as decimal text, which makes the rounding to three or four places visible.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Numbers.h"
#include "exposure/EntryLists.h"
#include "exposure/ExposureBook.h"
#include "exposure/PackedKey.h"
#include "exposure/SingleNumbers.h"

namespace tovak::exposure {
namespace {

QStringList keys(const EntryList& l) {
  QStringList out;
  for (const Entry& e : l.rows()) out << e.key;
  return out;
}
QStringList quantities(const EntryList& l) {
  QStringList out;
  for (const Entry& e : l.rows()) out << DecimalText(e.quantity);
  return out;
}

TEST(ExposureBook, CreditsRoundToTheKindsPlacesAndTheTotalFollows) {
  struct Case {
    int d;
    QStringList afterEach;
  };
  // Rounding happens at each credit, not once at the end: at 3 places the steps are 0.333, 0.666
  // and 0.999, whereas rounding the plain sum 0.9999 would give 1. The total must show the same
  // digits as the single entry.
  const Case cases[] = {{3, {"0.333", "0.666", "0.999"}}, {4, {"0.3333", "0.6666", "0.9999"}}};
  for (const Case& c : cases) {
    ExposureBook book;
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
      book.CreditExposureEntry(QStringLiteral("01-02-03"), 0.3333, c.d);
      seen << DecimalText(book.list.at(0).quantity);
    }
    EXPECT_EQ(seen, c.afterEach) << c.d;
    EXPECT_EQ(DecimalText(book.total), c.afterEach.last());
    EXPECT_EQ(book.list.size(), 1);
  }
}

TEST(ExposureBook, EntriesKeepTheOrderOfTheirFirstCredit) {
  ExposureBook book;
  for (const char* k : {"05-09", "01-02", "05-09", "03-04", "01-02"})
    book.CreditExposureEntry(QString::fromUtf8(k), 1, 4);
  // A repeated key adds to its row in place: 05-09 and 01-02 each reach 2 without moving, and five
  // credits of 1 make the total 5.
  EXPECT_EQ(keys(book.list), (QStringList{"05-09", "01-02", "03-04"}));
  EXPECT_EQ(quantities(book.list), (QStringList{"2", "2", "1"}));
  EXPECT_EQ(book.total, 5);
}

TEST(ExposureBook, SourcePairsByCustomerPage) {
  ExposureBook book;
  const QString a1 = SourceLabel(QStringLiteral("A"), 1), a3 = SourceLabel(QStringLiteral("A"), 3);
  EXPECT_EQ(a1, QStringLiteral("A(1)"));
  // Two rows of one page give one pair; another page a pair of its own, in first-credit order.
  book.CreditExposure(QStringLiteral("15"), 10, a1, 4);
  book.CreditExposure(QStringLiteral("15"), 5, a1, 4);
  book.CreditExposure(QStringLiteral("15"), 2.5, a3, 4);
  // A comma follows each label and each amount, so the text also ends in one. The two credits of
  // page 1 merge to 10 + 5 = 15.
  EXPECT_EQ(book.SourceText(QStringLiteral("15")), QStringLiteral("A(1),15,A(3),2.5,"));
  // A name holding "," stays one label.
  book.CreditExposure(QStringLiteral("15"), 1, SourceLabel(QStringLiteral("B,C"), 2), 4);
  // The pairs are read as records here, because the text form could not be split back at its
  // commas once a label holds one.
  const auto& pairs = book.sources(QStringLiteral("15"));
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2].label, QStringLiteral("B,C(2)"));
  EXPECT_EQ(pairs[2].amount, 1);
  // A key that was never credited has an empty list of pairs.
  EXPECT_TRUE(book.sources(QStringLiteral("16")).empty());
}

TEST(ExposureBook, AKeyWithManySourcesKeepsEveryPairInOrder) {
  ExposureBook book;
  QString expected;
  // The second round must find each of the 20 pairs made by the first: every pair ends at 2, still
  // in first-round order, and the entry at 20 * 2 = 40.
  for (int round = 0; round < 2; ++round)
    for (int c = 0; c < 20; ++c)
      book.CreditExposure(QStringLiteral("01-02"), 1, SourceLabel(QStringLiteral("C%1").arg(c), 1), 4);
  for (int c = 0; c < 20; ++c) expected += QStringLiteral("C%1(1),2,").arg(c);
  EXPECT_EQ(book.SourceText(QStringLiteral("01-02")), expected);
  EXPECT_EQ(book.list.at(0).quantity, 40);
}

TEST(ExposureBook, ANewPairKeepsFourPlacesARepeatedOneTheKindsPlaces) {
  ExposureBook book;
  const QString a = SourceLabel(QStringLiteral("A"), 1);
  book.CreditExposure(QStringLiteral("01-02-03"), 0.3333, a, 3);
  EXPECT_EQ(book.SourceText(QStringLiteral("01-02-03")), QStringLiteral("A(1),0.3333,"));
  book.CreditExposure(QStringLiteral("01-02-03"), 0.3333, a, 3);
  EXPECT_EQ(book.SourceText(QStringLiteral("01-02-03")), QStringLiteral("A(1),0.667,"));
  // Entry and source pair round separately. The entry goes from 0.333 to 0.333 + 0.3333 = 0.6663,
  // kept as 0.666, while the pair holds 0.3333 at first and then makes 0.6666, kept as 0.667. The
  // two can thus differ in the last place.
  EXPECT_EQ(DecimalText(book.list.at(0).quantity), QStringLiteral("0.666"));
}

TEST(ExposureBook, ARepeatedLabelRewritesEveryPairAtTheCreditsPlaces) {
  struct Credit {
    const char* label;
    double amount;
    int d;
    const char* text;  // SourceText after the credit
  };
  // A's second credit makes 0.6666, written as 0.667, and brings B from 0.3333 to 0.333 although B
  // was credited nothing. Lost digits do not come back: the later credit at 4 places takes C to
  // 0.3333 + 0.1112 = 0.4445 but leaves A at 0.667. The last one makes 0.5557, written as 0.556.
  const Credit credits[] = {
      {"A", 0.3333, 3, "A(1),0.3333,"},
      {"B", 0.3333, 3, "A(1),0.3333,B(1),0.3333,"},
      {"A", 0.3333, 3, "A(1),0.667,B(1),0.333,"},              // every pair rewritten at 3 places
      {"C", 0.3333, 3, "A(1),0.667,B(1),0.333,C(1),0.3333,"},  // a new pair keeps 4
      {"C", 0.1112, 4, "A(1),0.667,B(1),0.333,C(1),0.4445,"},  // the places of this credit
      {"C", 0.1112, 3, "A(1),0.667,B(1),0.333,C(1),0.556,"},
  };
  // Pairs last written at 4 places are written again at 3 by a credit at 3.
  const Credit later[] = {
      {"A", 0.1234, 4, "A(1),0.1234,"},
      {"B", 0.1234, 4, "A(1),0.1234,B(1),0.1234,"},
      {"A", 0.1112, 4, "A(1),0.2346,B(1),0.1234,"},
      {"C", 0.1, 4, "A(1),0.2346,B(1),0.1234,C(1),0.1,"},
      {"C", 0.1, 3, "A(1),0.235,B(1),0.123,C(1),0.2,"},
  };
  for (const auto& [key, run] : {std::pair{"01-02-03", std::vector<Credit>(std::begin(credits), std::end(credits))},
                                 std::pair{"04-05-06", std::vector<Credit>(std::begin(later), std::end(later))}}) {
    // Each sequence gets its own book, and the text is compared after every credit because later
    // rows build on the pairs that earlier ones left.
    ExposureBook book;
    for (const Credit& c : run) {
      book.CreditExposure(QString::fromUtf8(key), c.amount, SourceLabel(QString::fromUtf8(c.label), 1), c.d);
      EXPECT_EQ(book.SourceText(QString::fromUtf8(key)), QString::fromUtf8(c.text)) << c.text;
    }
  }
}

TEST(ExposureBook, ClickedEntryShowsItsSourcesAtThreePlaces) {
  ExposureBook book;
  EXPECT_TRUE(book.ShowEntrySources().empty());  // before any query
  book.queried = true;
  book.CreditExposure(QStringLiteral("07"), 0.33335, SourceLabel(QStringLiteral("A"), 1), 4);
  book.CreditExposure(QStringLiteral("07"), 2, SourceLabel(QStringLiteral("B"), 2), 4);
  EXPECT_TRUE(book.ShowEntrySources().empty());  // nothing selected
  // Sources are given once both conditions hold: the book has been queried and a row is selected.
  book.list.at(0).selected = true;
  const auto rows = book.ShowEntrySources();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, QStringLiteral("A(1)"));
  // The rows returned are brought to three places, so the credit of 0.33335 shows as 0.333 even
  // though it was made at four.
  EXPECT_EQ(DecimalText(rows[0].quantity), QStringLiteral("0.333"));
  EXPECT_EQ(rows[1].key, QStringLiteral("B(2)"));
  EXPECT_EQ(rows[1].quantity, 2);
}

TEST(PackedKey, OnlyTwoDigitNumbersJoinedByADashPack) {
  struct Case {
    const char* key;
    bool packs;
  };
  // Eight numbers still pack and nine do not. The digits must be plain ones: a key that starts
  // with a full-width zero is refused, as are numbers of one or three digits, commas, and a dash
  // at either end.
  const Case cases[] = {{"07", true},
                        {"07-15-33", true},
                        {"00-99", true},
                        {"01-02-03-04-05-06-07-08", true},
                        {"01-02-03-04-05-06-07-08-09", false},
                        {"7-15", false},
                        {"007-15", false},
                        {"07,15", false},
                        {"07-", false},
                        {"-07", false},
                        {"", false},
                        {"０7-15", false},
                        {"單", false}};
  for (const Case& c : cases) {
    const QString key = QString::fromUtf8(c.key);
    const PackedKey packed = PackKeyText(key);
    EXPECT_EQ(packed != 0, c.packs) << c.key;
    // 0 is the mark for a key that does not pack, so the way back to text is checked just for the
    // others.
    if (packed) {
      EXPECT_EQ(PackedKeyText(packed), key) << c.key;
    }
  }
  // Order and length are both part of the packed value. If a further 00 left it unchanged, 01-02
  // and 01-02-00 would share one entry.
  EXPECT_NE(PackKeyText(QStringLiteral("01-02")), PackKeyText(QStringLiteral("02-01")));
  EXPECT_NE(PackKeyText(QStringLiteral("01-02")), PackKeyText(QStringLiteral("01-02-00")));
}

TEST(PackedIndex, FindsEveryKeyItWasGivenAcrossGrowth) {
  PackedIndex index;
  bool fresh = false;
  for (int i = 0; i < 5000; ++i) {
    // Splits i into two numbers below 100, such as 1234 into 12 and 34, so the 5000 keys are
    // distinct and their first number stays below 50.
    const int v[] = {i / 100, i % 100};
    EXPECT_EQ(index.findOrInsert(PackNumbers(v, 2), i, fresh), i);
    EXPECT_TRUE(fresh);
  }
  for (int i = 0; i < 5000; ++i) {
    const int v[] = {i / 100, i % 100};
    // -1 is offered as the value, but the key already exists: the call must return the i stored in
    // the first loop and set fresh to false.
    EXPECT_EQ(index.findOrInsert(PackNumbers(v, 2), -1, fresh), i);
    EXPECT_FALSE(fresh);
  }
  // No inserted key starts with 60, so find must answer -1, the mark for a missing key.
  const int missing[] = {60, 0};
  EXPECT_EQ(index.find(PackNumbers(missing, 2)), -1);
}

TEST(ExposureBook, PackedAndTextCreditsMeetOnOneEntry) {
  ExposureBook book;
  const PackedKey keys[] = {PackKeyText(QStringLiteral("01-02")), PackKeyText(QStringLiteral("03-04"))};
  // Credits 1.5 to each of the two packed keys under one label id. The text credit for 01-02 must
  // then land on the same row, 1.5 + 2 = 3.5, while 1-02 does not pack and stays an entry of its
  // own instead of being read as 01-02. The total is 1.5 + 1.5 + 2 + 7 = 12.
  book.CreditExposures(keys, 2, 1.5, book.labelId(SourceLabel(QStringLiteral("A"), 1)), 4);
  book.CreditExposure(QStringLiteral("01-02"), 2, SourceLabel(QStringLiteral("B"), 1), 4);
  book.CreditExposure(QStringLiteral("1-02"), 7, SourceLabel(QStringLiteral("B"), 1), 4);
  EXPECT_EQ(entries(book.list), (QStringList{"01-02=3.5", "03-04=1.5", "1-02=7"}));
  EXPECT_EQ(book.total, 12);
  EXPECT_EQ(book.SourceText(QStringLiteral("01-02")), QStringLiteral("A(1),1.5,B(1),2,"));
  EXPECT_EQ(book.SourceText(QStringLiteral("1-02")), QStringLiteral("B(1),7,"));
}

TEST(ExposureBook, CreditsFindTheirRowAfterTheListChanged) {
  ExposureBook book;
  const QString a = SourceLabel(QStringLiteral("A"), 1);
  for (const char* k : {"01-02", "03-04", "05-06"}) book.CreditExposure(QString::fromUtf8(k), 1, a, 4);
  // Removing row 0 moves both other rows up by one, so a row number remembered from the first
  // credits would now point at the wrong entry or past the end.
  book.list.removeAt(0);
  book.list.SortListByHeader(1);  // the exposure list's first click: ascending
  EXPECT_EQ(entries(book.list), (QStringList{"03-04=1", "05-06=1"}));
  const PackedKey keys[] = {PackKeyText(QStringLiteral("05-06")), PackKeyText(QStringLiteral("01-02"))};
  book.CreditExposures(keys, 2, 2, book.labelId(a), 4);
  book.CreditExposure(QStringLiteral("03-04"), 4, a, 4);
  // 01-02 was removed, so its credit starts a new row at the end with 2, not 1 + 2. The others
  // grow in place: 1 + 4 = 5 and 1 + 2 = 3.
  EXPECT_EQ(entries(book.list), (QStringList{"03-04=5", "05-06=3", "01-02=2"}));
}

TEST(EntryList, FindGivesTheFirstRowOfAKeyAsRowsComeAndGo) {
  // The cut list may hold a key twice; a look-up finds the first.
  EntryList list = listOf({{"01-02", 1}, {"03-04", 2}, {"01-02", 3}});
  struct Step {
    const char* name;
    std::function<void(EntryList&)> change;
    std::vector<std::pair<const char*, qsizetype>> found;
  };
  // The steps act on one list in turn, so their order matters. After the first row goes, the
  // second 01-02 becomes the first match, at row 1; once that is removed too, the key gives -1 and
  // 07-08 moves up to row 1.
  const Step steps[] = {
      {"as appended", [](EntryList&) {}, {{"01-02", 0}, {"03-04", 1}, {"05-06", -1}}},
      {"one appended after a look-up",
       [](EntryList& l) { l.append(QStringLiteral("05-06"), 4); },
       {{"01-02", 0}, {"05-06", 3}}},
      {"last row removed", [](EntryList& l) { l.removeAt(3); }, {{"05-06", -1}, {"01-02", 0}}},
      {"another in its place", [](EntryList& l) { l.append(QStringLiteral("07-08"), 5); }, {{"07-08", 3}}},
      {"first row removed", [](EntryList& l) { l.removeAt(0); }, {{"03-04", 0}, {"01-02", 1}, {"07-08", 2}}},
      {"middle row removed", [](EntryList& l) { l.removeAt(1); }, {{"01-02", -1}, {"07-08", 1}}},
  };
  for (const Step& s : steps) {
    s.change(list);
    for (const auto& [key, row] : s.found) EXPECT_EQ(list.find(QString::fromUtf8(key)), row) << s.name << " " << key;
  }
}

TEST(SortListByHeader, QuantitiesNumericKeysTextAndThreePlacesAfter) {
  EntryList list(true);  // the cut list starts ascending: its first click sorts descending
  list.append(QStringLiteral("03-04"), 12.5);
  list.append(QStringLiteral("01-02"), 10000);
  list.append(QStringLiteral("02-05"), 12.25);
  list.append(QStringLiteral("01-09"), 9999);
  list.append(QStringLiteral("04-07"), 0.3333);
  // Header 2 sorts by quantity and header 1 by key, and each click here flips the direction for
  // the next. Compared as text, 9999 would stand before 10000 in descending order. Sorting also
  // brings the stored quantities to three places, which turns 0.3333 into 0.333.
  list.SortListByHeader(2);
  EXPECT_EQ(quantities(list), (QStringList{"10000", "9999", "12.5", "12.25", "0.333"}));
  list.SortListByHeader(2);
  EXPECT_EQ(quantities(list), (QStringList{"0.333", "12.25", "12.5", "9999", "10000"}));
  // The order belongs to the list: the next header sorts the other way.
  list.SortListByHeader(1);
  EXPECT_EQ(keys(list), (QStringList{"04-07", "03-04", "02-05", "01-09", "01-02"}));
  // The look-up must follow the new order: 01-02 was appended as row 1 and is now last.
  EXPECT_EQ(list.find(QStringLiteral("01-02")), 4);
}

TEST(SortSingleTotals, AscendingOnlyAndShortListsUnchanged) {
  SingleNumberList list{{"03", 5}, {"01", 7}, {"02", 5}};
  // Unlike a header click on an EntryList, this sort has one direction, so calling it again must
  // not reverse the rows.
  SortSingleTotalsByNumber(list);
  EXPECT_EQ(list[0].number, QStringLiteral("01"));
  EXPECT_EQ(list[2].number, QStringLiteral("03"));
  SortSingleTotalsByNumber(list);  // a second click keeps the order
  EXPECT_EQ(list[0].number, QStringLiteral("01"));
  SortSingleTotalsByQuantity(list);
  // 03 and 02 both total 5, so their totals are checked and their order between themselves is left
  // open.
  EXPECT_EQ(list[0].total, 5);
  EXPECT_EQ(list[1].total, 5);
  EXPECT_EQ(list[2].number, QStringLiteral("01"));
  SingleNumberList one{{"09", 1}}, none;
  SortSingleTotalsByQuantity(one);
  SortSingleTotalsByNumber(none);
  EXPECT_EQ(one[0].number, QStringLiteral("09"));
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tovak::exposure
