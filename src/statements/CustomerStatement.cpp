/*
 * Builds one sheet of a customer's statement for a game, period and bet page, and names the image
 * files it is saved under. RenderCustomerStatement first settles who the customer is, then loads
 * prices, draw and bets, cuts out the lines of the wanted sheet and sums up the whole page. It
 * ends in one of three ways: a rendered sheet, a stop that hands back a cleared sheet, or a failed
 * read that is flagged so the screen can keep what it shows.
 */
#include "statements/CustomerStatement.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/Numbers.h"
#include "db/ReadFailure.h"
#include "db/TypedText.h"
#include "statements/PreviousBalance.h"
#include "statements/StatementBets.h"
#include "statements/StatementCustomer.h"

namespace tovak::statements {
namespace {

QString titleFor(const QString& type) {
  if (type == QStringLiteral("客戶")) return QStringLiteral("客戶對帳單");
  if (type == QStringLiteral("上組")) return QStringLiteral("上組對帳單");
  // An agent's sheet is worked as a customer's.
  return QStringLiteral("對帳單");
}

// Starts from a fresh sheet so nothing half filled leaks out; only the title and the
// previous-balance switch survive. A stop before the customer is loaded therefore carries the
// default title, a later one the title of the customer's type.
CustomerStatementSheet stopped(const CustomerStatementSheet& s, std::optional<Error> message = std::nullopt) {
  CustomerStatementSheet clean;
  clean.message = std::move(message);
  clean.title = s.title;
  clean.showPrevious = s.showPrevious;
  clean.totals.previous.text = QStringLiteral("0");
  return clean;
}

CustomerStatementSheet failedRead(const Error& e) {
  CustomerStatementSheet failed;
  failed.message = db::readFailure(e, QStringLiteral("對帳單的資料"));
  failed.readFailed = true;
  return failed;
}

}  // namespace

QString drawLabelText(GameKind game, const std::array<QVariant, 7>& numbers) {
  const bool six = gameHasSpecialNumber(game);
  QString label = gameName(game) + (six ? QString() : QStringLiteral(":"));
  QStringList shown;
  // Undrawn numbers are left out, so the commas only stand between numbers that exist: 3, null, 25
  // gives "3,25".
  for (int i = 0; i < gameDrawCount(game); ++i)
    if (!numbers[static_cast<size_t>(i)].isNull()) shown << numbers[static_cast<size_t>(i)].toString();
  label += shown.join(QLatin1Char(','));
  if (six) label += QStringLiteral(" + ") + numbers[6].toString();
  return label;
}

CustomerStatementSheet RenderCustomerStatement(db::Database& db, const CustomerStatementRequest& r) {
  CustomerStatementSheet s;
  s.showPrevious = r.showPrevious;
  s.totals.previous.text = QStringLiteral("0");

  if (auto typed = db::checkCustomerNameFilter(r.name); !typed) return stopped(s, typed.error());
  // The customer: listed by name on the screen, and in 客戶資料.
  const auto listed =
      std::find_if(r.listed.begin(), r.listed.end(), [&](const StatementListRow& l) { return l.name == r.name; });
  if (listed == r.listed.end()) return stopped(s);
  // The login's code is compared with the listed one before any customer data is loaded, so a
  // login gets no sheet but its own.
  if (r.loginCustomerCode && listed->code != *r.loginCustomerCode) return stopped(s);
  auto found = LoadStatementCustomer(db, CustomerKey::Code, listed->code);
  if (!found) return failedRead(found.error());
  // The list on the screen may be older than the table. The code finds the row, and its name must
  // still be the one asked for.
  if (!found->has_value() || (*found)->name != r.name) return stopped(s);
  const StatementCustomer& customer = **found;
  s.title = titleFor(customer.type);
  s.customerCode = customer.code;

  auto prices = LoadStatementPrices(db, customer, r.game);
  // A failed read leaves the screen's sheet in place, while any other price error clears the sheet
  // and shows its message.
  if (!prices) return db::isReadFailure(prices.error()) ? failedRead(prices.error()) : stopped(s, prices.error());

  auto draw = LoadStatementDraw(db, r.game, r.period.trimmed());
  if (!draw) return failedRead(draw.error());
  engine::SheetDrawStrings drawStrings;
  if (draw->has_value()) {
    const StatementDraw& d = **draw;
    s.drawDateLabel = QStringLiteral("開獎日期:") + d.drawDate.toString() + QStringLiteral("星期(") +
                      d.weekday.toString() + QLatin1Char(')');
    QStringList drawn;
    // A missing number keeps its "xx" label but still adds an empty text to `drawn`, so the later
    // numbers hold their positions. The seventh goes to the draw strings on its own.
    for (size_t i = 0; i < 7; ++i) {
      if (!d.numbers[i].isNull()) s.numberLabels[i] = d.numbers[i].toString();
      if (i < 6) drawn << d.numbers[i].toString();
    }
    s.drawLabel = drawLabelText(r.game, d.numbers);
    drawStrings = engine::sheetDrawStrings(gameHasSpecialNumber(r.game), drawn, d.numbers[6].toString());
    // Looked up by the period and date stored with the draw, not by the text typed in the box.
    // Without a draw the balance stays "0".
    auto previous = LookupStatementPreviousBalance(db, customer.name, r.game, d.period, d.drawDate.toString(),
                                                   r.formats.AmountFormat);
    if (!previous) return failedRead(previous.error());
    s.totals.previous.text = *previous;
  }

  auto bets = LoadStatementBets(db, customer.code, r.page, r.period, r.game);
  if (!bets) return failedRead(bets.error());
  // Must run before the lines and the summary are built, as both read these same bets.
  for (StatementBet& b : *bets) settleReductions(b);
  s.sheetCount = sheetCount(static_cast<int>(bets->size()));
  s.sheet = heldSheet(r.sheet);
  s.pageLabel = QStringLiteral("頁次:") + r.page + QLatin1Char('-') + QString::number(s.sheet) + QLatin1Char('/') +
                QString::number(s.sheetCount);
  // Bets of the period only come with the draw of that exact period text.
  if (!draw->has_value() || (*draw)->period != r.period) drawStrings = engine::SheetDrawStrings{};
  // Needs a sheet of at least 1: a smaller one would wrap around as size_t. Sheet 3 starts at
  // index 2 * SheetLines, and a sheet past the last bet simply gets no lines.
  const size_t first = static_cast<size_t>(s.sheet - 1) * SheetLines;
  for (size_t i = first; i < bets->size() && i < first + SheetLines; ++i)
    s.lines.push_back(statementLine((*bets)[i], drawStrings, r.formats));

  // Covers every bet of the page, not just the lines of this sheet, so all sheets of a page show
  // the same summary.
  s.summary = BuildKindSummary(*bets, *prices, r.formats);
  // Copied out first because the next statement replaces all of `totals`, the previous balance
  // included.
  const QString previous = s.totals.previous.text;
  s.totals = ShowStatementTotals(s.summary, s.title, previous, r.formats);
  // Comes after the totals, which take their figures from the summary as it was built.
  finishKindSummary(s.summary, r.showUnitPrice, r.formats);
  s.rendered = true;
  return s;
}

QString sheetFileName(const QString& name, GameKind game, const QString& period, const QString& page) {
  return safeFileNamePart(name) + gameName(game) + safeFileNamePart(period) + QLatin1Char('_') +
         safeFileNamePart(page) + QStringLiteral("(日)對帳單.bmp");
}

QString batchSaveProposal(const QString& name, GameKind game, const QString& period, const QString& page) {
  return safeFileNamePart(name) + gameName(game) + safeFileNamePart(period) + QLatin1Char('_') +
         safeFileNamePart(page) + QStringLiteral("(日)對帳單.BMP");
}

// The sheet number keeps the sheets of one page from overwriting each other: page 7, sheet 2 ends
// in "_7_2(日)對帳單.BMP".
QString batchSheetFileName(const QString& name, GameKind game, const QString& period, int page, int sheet) {
  return safeFileNamePart(name) + gameName(game) + safeFileNamePart(period) + QLatin1Char('_') + QString::number(page) +
         QLatin1Char('_') + QString::number(sheet) + QStringLiteral("(日)對帳單.BMP");
}

}  // namespace tovak::statements
