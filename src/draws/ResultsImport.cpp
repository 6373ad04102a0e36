/*
 * Turns one month of a game's results page into stored draws. monthRequest fills in the history
 * form, readResultRows turns the answer into checked rows, and storeResultRows writes them;
 * stepMonth moves the range on between months. Request and reading share the element ids from
 * idsOf. Reading collects the faults of the whole month before it refuses, so no row of a faulty
 * month reaches storing.
 */
#include "draws/ResultsImport.h"

#include <QSet>

#include "core/RocDate.h"
#include "db/Query.h"
#include "draws/Draws.h"

namespace tovak::draws {
namespace {

// Element ids of the game's history form and result list.
struct PageIds {
  // The date, number and special texts are prefixes: the row number is appended, so row 3 is
  // looked up as prefix + "3".
  QString forma;  // empty: none
  QString monthView, year, month, submit;
  QString date;
  QStringList numbers;  // 5 or 6 prefixes
  QString special;      // empty: none
  QString oneTooMany;   // a number element past the game's count
  int highestRow = 0;
};

// Every game but 今彩539 gets the 大樂透 ids, so a caller should have asked importable first. The
// initialisers are positional and must follow the member order of PageIds. highestRow is
// inclusive: 30 allows the 31 rows 0 to 30.
const PageIds& idsOf(GameKind game) {
  static const PageIds d539{
      QStringLiteral("forma"),
      QStringLiteral("D539Control_history1_radYM"),
      QStringLiteral("D539Control_history1_dropYear"),
      QStringLiteral("D539Control_history1_dropMonth"),
      QStringLiteral("D539Control_history1_btnSubmit"),
      QStringLiteral("D539Control_history1_dlQuery_D539_DDate_"),
      {QStringLiteral("D539Control_history1_dlQuery_No1_"), QStringLiteral("D539Control_history1_dlQuery_No2_"),
       QStringLiteral("D539Control_history1_dlQuery_No3_"), QStringLiteral("D539Control_history1_dlQuery_No4_"),
       QStringLiteral("D539Control_history1_dlQuery_No5_")},
      QString(),
      QStringLiteral("D539Control_history1_dlQuery_No6_"),
      30};
  static const PageIds l649{
      QString(),
      QStringLiteral("Lotto649Control_history_radYM"),
      QStringLiteral("Lotto649Control_history_dropYear"),
      QStringLiteral("Lotto649Control_history_dropMonth"),
      QStringLiteral("Lotto649Control_history_btnSubmit"),
      QStringLiteral("Lotto649Control_history_dlQuery_L649_DDate_"),
      {QStringLiteral("Lotto649Control_history_dlQuery_No1_"), QStringLiteral("Lotto649Control_history_dlQuery_No2_"),
       QStringLiteral("Lotto649Control_history_dlQuery_No3_"), QStringLiteral("Lotto649Control_history_dlQuery_No4_"),
       QStringLiteral("Lotto649Control_history_dlQuery_No5_"), QStringLiteral("Lotto649Control_history_dlQuery_No6_")},
      QStringLiteral("Lotto649Control_history_dlQuery_SNo_"),
      QStringLiteral("Lotto649Control_history_dlQuery_No7_"),
      10};
  return game == GameKind::Jin539 ? d539 : l649;
}

// "01" .. highest, exactly two digits; 0 for anything else.
int numberValue(const QString& text, int highest) {
  // With highest 39, "07" gives 7, while "7", "40" and "00" give 0. As 0 is no valid ball, callers
  // use it as the mark of a bad text.
  if (text.size() != 2 || !text[0].isDigit() || !text[1].isDigit()) return 0;
  const int v = text.toInt();
  return v >= 1 && v <= highest ? v : 0;
}

}  // namespace

QUrl resultsPageAddress(const QString& site, ResultsPageKind kind) {
  QString base = site.trimmed();
  if (base.isEmpty()) return {};
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // Indexed by the enum's value, so the order must match ResultsPageKind. Each path begins with a
  // slash, which is why trailing slashes are cut from the site.
  static const char* const paths[] = {"/lotto/history/history_result/", "/Lotto/Dailycash/history.aspx",
                                      "/Lotto/Lotto649/history.aspx"};
  return QUrl(base + QString::fromUtf8(paths[static_cast<int>(kind)]));
}

bool importable(GameKind game) { return game == GameKind::Jin539 || game == GameKind::DaLeTou; }

QString monthLabel(const YearMonth& ym) { return QStringLiteral("%1年%2月").arg(ym.year).arg(ym.month); }

// From 112/11 to 113/1 the steps give 112/12, then 113/1, then EndDone. An end year before the
// current year gives EndQuietly; in the same year an end month at or before the current one gives
// EndDone. cur is left unchanged on both endings.
MonthStep stepMonth(YearMonth& cur, const YearMonth& to) {
  if (to.year > cur.year) {
    if (cur.month >= 12) {
      cur.year += 1;
      cur.month = 1;
    } else {
      cur.month += 1;
    }
    return MonthStep::Next;
  }
  if (to.year != cur.year) return MonthStep::EndQuietly;
  if (to.month > cur.month) {
    cur.month += 1;
    return MonthStep::Next;
  }
  return MonthStep::EndDone;
}

Result<FormRequest> monthRequest(const HtmlPage& page, GameKind game, const YearMonth& ym) {
  const PageIds& ids = idsOf(game);
  const Error missing{QStringLiteral("%1:網頁上找不到%2的查詢表單,停止填入").arg(monthLabel(ym), gameName(game))};
  // The submit button's id picks the form, since a page can hold several.
  auto form = page.formOf(ids.submit);
  if (!form) return missing;
  bool sawView = false, sawYear = false, sawMonth = false;
  QString viewGroup;
  // The group name is needed before the main loop, because other choices of the group may come
  // ahead of the month view in the form.
  for (const FormField& f : form->fields)
    if (f.id == ids.monthView) viewGroup = f.name;
  QByteArrayList body;
  for (FormField f : form->fields) {
    // A control without a name is not sent. This runs before the id checks, so a nameless year,
    // month or view control counts as missing below.
    if (f.name.isEmpty()) continue;
    if (f.id == ids.monthView) {
      sawView = true;
      f.checked = true;
    } else if (f.kind == FormField::Check && !viewGroup.isEmpty() && f.name == viewGroup) {
      f.checked = false;  // one choice of the view group
    }
    if (f.id == ids.year) {
      sawYear = true;
      f.value = QString::number(ym.year);
    } else if (f.id == ids.month) {
      sawMonth = true;
      f.value = QString::number(ym.month);
    } else if (!ids.forma.isEmpty() && f.id == ids.forma) {
      f.value = QStringLiteral("0");
    }
    // As in a browser, unticked boxes are left out and, of the buttons, just the one pressed is
    // sent.
    if (f.kind == FormField::Check && !f.checked) continue;
    if (f.kind == FormField::Submit && f.id != ids.submit) continue;
    // Names and values are escaped so that an & or = inside them cannot split the body: "a$b" is
    // sent as "a%24b".
    body << QUrl::toPercentEncoding(f.name) + '=' + QUrl::toPercentEncoding(f.value);
  }
  if (!sawView || !sawYear || !sawMonth) return missing;
  return FormRequest{form->action, body.join('&')};
}

namespace {
// A row's date: its period and weekday, or the fault.
void readDate(ResultRow& r, QStringList& why) {
  // The date must come out unchanged when written back, so a text that parses but is spelled
  // differently is refused too. On a fault period and weekday stay empty.
  const auto date = fromRocDate(r.date);
  if (!date || RocDate(*date) != r.date) {
    why << QStringLiteral("日期「%1」無法辨認").arg(r.date);
    return;
  }
  r.period = DrawPeriod(*date);
  r.weekday = WeekdayText(*date);
}

// Flags rather than messages, so that a row with three bad numbers names the fault once.
struct NumberFaults {
  bool repeat = false, outside = false, absent = false;
};

// A row's numbers and special number as shown. A special number that repeats a number is named
// at once; the other faults are told after the row is read.
NumberFaults readNumbers(const HtmlPage& page, const PageIds& ids, int highest, ResultRow& r, QStringList& why) {
  const QString n = QString::number(r.row);
  NumberFaults f;
  QSet<int> seen;
  for (const QString& prefix : ids.numbers) {
    const auto t = page.textOf(prefix + n);
    if (!t) {
      f.absent = true;
      continue;
    }
    const int v = numberValue(*t, highest);
    if (!v)
      f.outside = true;
    else if (seen.contains(v))
      f.repeat = true;
    // A bad text puts 0 in the set, which never counts as a repeat because 0 is caught as outside
    // first.
    seen.insert(v);
    r.numbers << *t;
  }
  if (ids.special.isEmpty()) return f;
  const auto t = page.textOf(ids.special + n);
  if (!t) {
    f.absent = true;
    return f;
  }
  r.special = *t;
  const int v = numberValue(*t, highest);
  // The special number is compared with the row's numbers but kept apart from them, so it does not
  // set the repeat flag.
  if (!v)
    f.outside = true;
  else if (seen.contains(v))
    why << QStringLiteral("特別號與號碼重複");
  return f;
}

// One row of the result list as shown, with what is wrong with it in the order the message
// names it.
ResultRow readRow(const HtmlPage& page, const PageIds& ids, int highest, int n, const QString& dateText,
                  QStringList& why) {
  ResultRow r;
  r.row = n;
  r.date = dateText;
  readDate(r, why);
  const NumberFaults f = readNumbers(page, ids, highest, r, why);
  if (f.absent) why << QStringLiteral("缺少號碼");
  // The mere presence of this element is the fault: the row shows more numbers than the game has,
  // and the extra one would otherwise be dropped unnoticed.
  if (page.hasId(ids.oneTooMany + QString::number(n))) why << QStringLiteral("號碼個數不對");
  if (f.outside) why << QStringLiteral("號碼不在 01-%1 之間").arg(highest);
  if (f.repeat) why << QStringLiteral("號碼重複");
  return r;
}

// The month as a whole: some rows, none of them faulty, no draw twice (the same draw twice in
// one month would store only one of them).
Status checkMonth(const std::vector<ResultRow>& rows, const QStringList& faults, GameKind game, const YearMonth& ym) {
  // The order matters: rows with an unreadable date have an empty period, and two of them would
  // look like a repeated draw if faults were not refused first.
  if (rows.empty())
    return Error{QStringLiteral("%1:網頁上沒有%2的開獎結果,停止填入").arg(monthLabel(ym), gameName(game))};
  if (!faults.isEmpty())
    return Error{QStringLiteral("%1的開獎資料有誤,這個月沒有填入,停止填入:\n%2")
                     .arg(monthLabel(ym), faults.join(QLatin1Char('\n')))};
  QSet<QString> periods;
  for (const ResultRow& r : rows) {
    if (periods.contains(r.period))
      return Error{QStringLiteral("%1的開獎資料有誤,這個月沒有填入,停止填入:\n第 %2 列期別 %3 重複")
                       .arg(monthLabel(ym))
                       .arg(r.row)
                       .arg(r.period)};
    periods.insert(r.period);
  }
  return {};
}
}  // namespace

Result<std::vector<ResultRow>> readResultRows(const HtmlPage& page, GameKind game, const YearMonth& ym) {
  const PageIds& ids = idsOf(game);
  const int highest = gameMaxNumber(game);
  std::vector<ResultRow> rows;
  QStringList faults;
  for (int n = ids.highestRow; n >= 0; --n) {
    const auto dateText = page.textOf(ids.date + QString::number(n));
    // A missing row is skipped, not taken as the end, because the count runs downwards and the
    // high numbers are the ones a short month lacks.
    if (!dateText) continue;  // a month with fewer draws
    QStringList why;
    rows.push_back(readRow(page, ids, highest, n, *dateText, why));
    if (!why.isEmpty()) faults << QStringLiteral("第 %1 列%2").arg(n).arg(why.join(QStringLiteral("、")));
  }
  if (auto s = checkMonth(rows, faults, game, ym); !s) return s.error();
  return rows;
}

Status storeResultRows(db::Database& db, GameKind game, const std::vector<ResultRow>& rows) {
  // commit is reached only after the last row is written; an error in any row returns before it.
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未填入開獎資料"));
  for (const ResultRow& r : rows) {
    // The two lists run in parallel: the n-th value fills the n-th column's placeholder, so they
    // must grow together.
    QStringList columns;
    QVariantList values;
    // Ascending, as hand entry stores them: the prize rules read the columns in this order.
    const QStringList numbers = ReadDrawnNumbers(r.numbers, static_cast<int>(r.numbers.size()));
    // Numbers shown as 23, 05, 31, 12, 08 go into 號碼一 to 號碼五 as 05, 08, 12, 23, 31.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
      columns << numberColumn(static_cast<int>(i));
      values << numbers[i];
    }
    if (gameHasSpecialNumber(game)) {
      columns << QStringLiteral("特別號");
      values << r.special;
    }
    auto existing =
        db::scalar(db, QStringLiteral("SELECT \"序號\" FROM \"開獎號碼\" WHERE \"種類\" = ? AND \"期別\" = ?"),
                   {gameName(game), r.period});
    if (!existing) return existing.error();
    if (existing->isValid()) {
      // At this point columns holds just the numbers and the special number, so an existing draw
      // keeps its betting switches, date and weekday. The further columns are added only for a new
      // draw.
      QStringList sets;
      for (const QString& c : columns) sets << QStringLiteral("\"%1\" = ?").arg(c);
      // The serial goes last because its placeholder, in the WHERE part, follows those of the SET
      // list.
      values << *existing;
      if (auto s = db::execute(
              db, QStringLiteral("UPDATE \"開獎號碼\" SET %1 WHERE \"序號\" = ?").arg(sets.join(QStringLiteral(", "))),
              values);
          !s)
        return s;
      continue;
    }
    columns << QStringLiteral("期別") << QStringLiteral("星期") << QStringLiteral("開通") << QStringLiteral("停止")
            << QStringLiteral("開獎日期") << QStringLiteral("種類");
    // The order must match the column names just added; false and true are 開通 and 停止.
    values << r.period << r.weekday << false << true << r.date << gameName(game);
    if (auto s = insertDrawRow(db, columns, values); !s) return s;
  }
  return tx.commit();
}

}  // namespace tovak::draws
