/*
 * Builds the portrait statement summary: a page grid with a block of rows per bet page, a totals
 * grid over the whole draw, and the settlement on the last printed page. RenderSummaryPage fills
 * the heading, makes or reuses a page plan, sums the draw with ScanSummaryBets and hands the bets
 * of the chosen range to PageBuilder; finishPageGrid then sets merging and colours. Running sums
 * live as text in the grid cells, read back and rewritten for each further bet. Planning and
 * building both rely on bets arriving in ascending order of bet page. The landscape summary shares
 * the planning, rise and percentage helpers.
 */
#include "statements/SummaryPortrait.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"

namespace tovak::statements {

namespace {

// Column 0 stays blank, 1 holds the bet page, 2 the row caption, 3 to 12 the ten kinds and 13 the
// row total.
constexpr int Columns = 14;
constexpr int TotalColumn = 13;
constexpr int FirstKindColumn = 3;
// Kind numbers are positions in summaryKindCaptions, and the same order indexes the prices,
// percentages, combinations, hits and wins.
constexpr int FullCarKind = 3;
constexpr int SpecialKind = 4;
constexpr int TaiKind = 7;
constexpr int TailKind = 8;
constexpr int MaxWinDetails = 10;

// Page geometry of the last printed page (twips): the page grid's top and the space it
// takes beyond its lines, the totals and settlement grids stacked under it with the unit
// price row, and the A4 height.
constexpr int PageGridTop = 1320;
constexpr int GridExtraTwips = 200;
constexpr int TotalsBlockTwips = 5 * SummaryRowTwips + 735 + 735;
constexpr int PageHeightTwips = 16840;

const QString& text0() {
  static const QString zero = QStringLiteral("0");
  return zero;
}

double value(const QString& cell) { return NumericValue(cell); }
QString number(double x) { return DecimalText(x); }

QStringList emptyRow() {
  QStringList row;
  for (int c = 0; c < Columns; ++c) row << QString();
  return row;
}

// The lines a layout gives the page grid before the totals would no longer fit.
bool totalsFit(int lines) {
  // The extra line is the header row. With the constants put in, the test is (lines + 6) *
  // SummaryRowTwips <= 13850.
  return PageGridTop + GridExtraTwips + (lines + 1) * SummaryRowTwips + TotalsBlockTwips <= PageHeightTwips;
}

// The stake of one bet at the customer's prices, rises and percentages.
double betStake(const SummaryBet& bet, const KindValues& prices, const KindValues& p) {
  if (bet.text.contains(QStringLiteral("車"))) return bet.stake * p[FullCarKind] / 100;
  KindValues terms{};
  // Unlike the landscape stake, the percentage here scales price and rise together: 10
  // combinations at 80 with a rise of 50 at 90% give (800 + 50) * 0.9 = 765.
  for (int k = 0; k < SummaryKindCount; ++k) terms[size_t(k)] = bet.combos[size_t(k)] * prices[size_t(k)];
  if (!bet.riseNote.isEmpty()) {
    if (isSpecialNumberBet(bet)) {
      terms[SpecialKind] += specialRise(bet);
    } else {
      const auto r = comboRises(bet.riseNote);
      for (int k = 0; k < 3; ++k) terms[size_t(k)] += r[size_t(k)];
    }
  }
  double stake = 0;
  for (int k = 0; k < SummaryKindCount; ++k) stake += terms[size_t(k)] * p[size_t(k)] / 100;
  return stake;
}

// The page grid while the blocks of one printed page are built.
class PageBuilder {
 public:
  // Everything passed in is kept by reference and must outlive the builder. The grid must already
  // hold its header as row 0.
  PageBuilder(ReportGrid& grid, const KindValues& p, const KindValues& prices, const SummaryOptions& options,
              const AmountFormats& formats)
      : grid_(grid), p_(p), prices_(prices), options_(options), formats_(formats) {}

  bool hasRows() const { return hasRows_; }
  const QString& pageText() const { return pageText_; }

  // A block is a 下注 row h, a 中獎 row h + 1, a "---" row h + 2 when page totals are on, and a 降中 row
  // once a bet needs one. The bets of a page must come together, because the win details and page
  // text kept here belong to the block started last.
  void add(const SummaryBet& bet) {
    if (const int h = FindSummaryBlock(bet.page); h > 0)
      AddBetToSummaryBlock(h, bet);
    else
      StartSummaryBlock(bet);
  }

 private:
  // The rows of a block all carry the page in column 1, so the first match is its 下注 row. Row 0 is
  // the header, which leaves 0 free to mean not found.
  int FindSummaryBlock(int page) const {
    for (int r = 1; r < grid_.rowCount(); ++r)
      if (value(grid_.text(r, 1)) == page) return r;
    return 0;
  }

  int appendRow(const QString& caption) {
    QStringList row = emptyRow();
    row[1] = pageText_;
    row[2] = caption;
    grid_.rows.push_back(row);
    return grid_.rowCount() - 1;
  }

  // Adds a kind's scaled figures to a 下注 or 中獎 row, the sum cut at every addition.
  void addKinds(int r, const KindValues& figures) {
    for (int k = 0; k < SummaryKindCount; ++k) {
      const double x = figures[size_t(k)] * p_[size_t(k)] / 100;
      QString& cell = grid_.cell(r, FirstKindColumn + k);
      cell = number(Round(value(cell) + x, 4));
      QString& total = grid_.cell(r, TotalColumn);
      total = number(Round(value(total) + x, 4));
    }
    // Moving 全車 into 二星 and resetting it to 0 after each bet keeps it from being counted again: 10
    // and 5 become 15 and 0, and a next bet with 2 of 全車 makes 17. The row total already includes
    // both.
    if (options_.mergeFullCar) {
      QString& two = grid_.cell(r, FirstKindColumn);
      two = number(value(two) + value(grid_.text(r, FirstKindColumn + FullCarKind)));
      grid_.cell(r, FirstKindColumn + FullCarKind) = text0();
    }
  }

  void StartSummaryBlock(const SummaryBet& bet) {
    hasRows_ = true;
    details_.clear();
    // Set before the first appendRow, which copies it into column 1.
    pageText_ = summaryPageText(bet.page);
    addKinds(appendRow(QStringLiteral("下注")), bet.combos);
    addKinds(appendRow(QStringLiteral("中獎")), bet.hits);
    if (options_.pageTotals) {
      const int r = appendRow(QStringLiteral("---"));
      grid_.cell(r, 3) = grid_.cell(r, 4) = QStringLiteral("下注金額");
      grid_.cell(r, 10) = grid_.cell(r, 11) = QStringLiteral("中獎金額");
      // Amounts come from the bet and not from the row above, so 全車 keeps its own price even when
      // its combinations are shown under 二星. Each sum is written to two neighbouring cells with
      // equal text so that row merging can join them.
      for (int k = 0; k < SummaryKindCount; ++k) {
        const double stake = Round(bet.combos[size_t(k)] * prices_[size_t(k)] * p_[size_t(k)] / 100, 2);
        const double win = Round(bet.wins[size_t(k)] * p_[size_t(k)] / 100, 2);
        for (int c : {5, 6}) grid_.cell(r, c) = number(value(grid_.text(r, c)) + stake);
        for (int c : {12, 13}) grid_.cell(r, c) = number(value(grid_.text(r, c)) + win);
      }
    }
    // PlanSummaryBetPages counts lines by the same rule: two rows, one more with page totals, and
    // one when any bet of the page has a note. A row added here must be counted there too.
    if (!bet.hasNote()) return;
    const int d = appendRow(QStringLiteral("降中"));
    for (int i = 0; i < 3; ++i)
      grid_.cell(d, FirstKindColumn + i) = number(Round(bet.reduced[size_t(i)] * p_[size_t(i)] / 100, 4));
    if (!bet.note.isEmpty()) MergeSummaryWinDetails(bet, d);
  }

  void AddBetToSummaryBlock(int h, const SummaryBet& bet) {
    addKinds(h, bet.combos);
    addKinds(h + 1, bet.hits);
    if (options_.pageTotals) {
      const int r = h + 2;
      const QString& fine = formats_.AmountFormatFine;
      for (int k = 0; k < SummaryKindCount; ++k) {
        const double stake = bet.combos[size_t(k)] * prices_[size_t(k)] * p_[size_t(k)] / 100;
        const double win = Round(bet.wins[size_t(k)] * p_[size_t(k)] / 100, 2);
        for (int c : {5, 6}) grid_.cell(r, c) = FormatNumber(value(grid_.text(r, c)) + stake, fine);
        for (int c : {12, 13}) grid_.cell(r, c) = FormatNumber(value(grid_.text(r, c)) + win, fine);
      }
    }
    if (!bet.hasNote()) return;
    // The 降中 row may not exist yet if the earlier bets of the page had no note. appendRow puts it
    // at the end of the grid, which is row d only while this block is the last one.
    const int d = h + (options_.pageTotals ? 3 : 2);
    if (d >= grid_.rowCount()) {
      appendRow(QStringLiteral("降中"));
      for (int i = 0; i < 3; ++i)
        grid_.cell(d, FirstKindColumn + i) = number(Round(bet.reduced[size_t(i)] * p_[size_t(i)] / 100, 4));
    } else {
      for (int i = 0; i < 3; ++i) {
        QString& cell = grid_.cell(d, FirstKindColumn + i);
        cell = number(Round(value(cell) + bet.reduced[size_t(i)] * p_[size_t(i)] / 100, 4));
      }
    }
    if (!bet.note.isEmpty()) MergeSummaryWinDetails(bet, d);
  }

  // The percentage a win label counts at; a label no rule covers counts whole.
  double labelPercent(const QString& label, const SummaryBet& bet) const {
    // The label's text is tested before the bet's hits, so a label with 二, 三 or 四 takes that
    // star's percentage whatever else the bet won.
    if (label.contains(QStringLiteral("二"))) return p_[0];
    if (label.contains(QStringLiteral("三"))) return p_[1];
    if (label.contains(QStringLiteral("四"))) return p_[2];
    if (bet.hits[TaiKind] != 0) return p_[TaiKind];
    if (bet.hits[TailKind] != 0 || label.contains(QStringLiteral("附獎"))) return p_[TailKind];
    return 100;
  }

  // The note alternates labels and quantities: at 100%, "二星,2,三星,1," shows as "(二星)X2(三星)X1". The
  // trailing comma is cut so that it does not yield an empty label, and a label without a quantity
  // counts 0. Equal labels are summed across the bets of the block; once ten labels are held, new
  // ones are left out while known ones still grow.
  void MergeSummaryWinDetails(const SummaryBet& bet, int d) {
    QString note = bet.note;
    if (note.endsWith(QLatin1Char(','))) note.chop(1);
    const QStringList items = note.split(QLatin1Char(','));
    for (int j = 0; j < items.size(); j += 2) {
      const QString& label = items[j];
      const double q = j + 1 < items.size() ? value(items[j + 1]) : 0;
      const double x = q * labelPercent(label, bet) / 100;
      auto found = std::find_if(details_.begin(), details_.end(), [&](const auto& e) { return e.first == label; });
      if (found != details_.end())
        found->second = value(number(found->second + x));
      else if (int(details_.size()) < MaxWinDetails)
        details_.emplace_back(label, value(number(x)));
    }
    QString shown;
    for (const auto& [label, quantity] : details_)
      shown += QLatin1Char('(') + label + QStringLiteral(")X") + number(quantity);
    // The full text is rewritten for each bet, in four equal cells that merge into one wide one.
    for (int c = 10; c <= 13; ++c) grid_.cell(d, c) = shown;
  }

  ReportGrid& grid_;
  const KindValues& p_;
  const KindValues& prices_;
  const SummaryOptions& options_;
  const AmountFormats& formats_;
  bool hasRows_ = false;
  QString pageText_;
  std::vector<std::pair<QString, double>> details_;  // SummaryWinDetails
};

QStringList headerRow(const QString& totalCaption) {
  QStringList row = emptyRow();
  row[1] = QStringLiteral("頁");
  row[2] = QStringLiteral("--");
  for (int k = 0; k < SummaryKindCount; ++k) row[FirstKindColumn + k] = summaryKindCaptions()[size_t(k)];
  row[TotalColumn] = totalCaption;
  return row;
}

// Rows 1 to 3 must keep the order of SummaryDrawTotals::rows, which is copied in by index. Row 4
// exists only with unit prices, so writes to it need the same option.
ReportGrid freshTotalsGrid(bool unitPrices) {
  ReportGrid g;
  g.rows.push_back(headerRow(QStringLiteral("總碰數")));
  QStringList captions{QStringLiteral("下注"), QStringLiteral("中獎"), QStringLiteral("降中")};
  if (unitPrices) captions << QStringLiteral("單價");
  for (const QString& caption : captions) {
    QStringList row = emptyRow();
    row[1] = caption;
    if (caption != QStringLiteral("單價")) row[2] = QStringLiteral("合計");
    g.rows.push_back(row);
  }
  return g;
}

// Equal neighbouring star cells would join: the text of the later-checked cell gets a
// trailing zero so that the number shows apart ("12.5" -> "12.50", "3" -> "3.0").
void keepApart(QString& cell, const QString& neighbour) {
  // A "0" is left alone because it is blanked later, and the 下注金額 captions are left equal because
  // those two cells are meant to join.
  if (cell != neighbour || cell == text0() || cell == QStringLiteral("下注金額")) return;
  cell += cell.contains(QLatin1Char('.')) ? QStringLiteral("0") : QStringLiteral(".0");
}

void finishPageGrid(SummaryPageModel& m) {
  ReportGrid& g = m.pageGrid;
  m.mergeRows.assign(size_t(g.rowCount()), false);
  m.mergeCols.fill(false);
  m.mergeCols[1] = true;
  // Column flags hold for the whole grid and are overwritten row by row, so a later row's setting
  // replaces an earlier one's.
  const auto setCols = [&](int from, int to, bool on) {
    for (int c = from; c <= to; ++c) m.mergeCols[size_t(c)] = on;
  };
  for (int r = 1; r < g.rowCount(); ++r) {
    // Changing the outer two cells is enough: three cells of "12.5" become "12.50", "12.5",
    // "12.50", and no neighbours are equal.
    keepApart(g.cell(r, 3), g.text(r, 4));
    keepApart(g.cell(r, 5), g.text(r, 4));
    const QString& caption = g.text(r, 2);
    if (caption.contains(QStringLiteral("降中"))) {
      m.mergeRows[size_t(r)] = true;
      setCols(3, 9, false);
      setCols(10, 13, true);
    } else if (caption.contains(QStringLiteral("---"))) {
      for (int c = 3; c <= 6; ++c) g.back[{r, c}] = 0xC0FFC0;
      for (int c = 10; c <= 13; ++c) g.back[{r, c}] = 0xC0C0FF;
      m.mergeRows[size_t(r)] = true;
      setCols(3, 6, false);
      setCols(10, 13, true);
    } else {
      setCols(3, 13, false);
    }
  }
  // Zeros are blanked only after keepApart has run; it skips "0" but would turn one of two equal
  // empty cells into ".0".
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = FirstKindColumn; c < Columns; ++c)
      if (g.text(r, c) == text0()) g.cell(r, c).clear();
  // Even bet pages are shaded. This comes after the colours of the "---" rows and replaces them on
  // those pages.
  for (int r = 1; r < g.rowCount(); ++r)
    if (std::fmod(value(g.text(r, 1)), 2.0) == 0)
      for (int c = 1; c <= TotalColumn; ++c) g.back[{r, c}] = 0xE0E0E0;
}

}  // namespace

// The first three items are the rises of 二星, 三星 and 四星 in that order; missing items stay 0 and
// further ones are ignored.
std::array<double, 3> comboRises(const QString& note) {
  const QStringList items = note.split(QLatin1Char(','));
  std::array<double, 3> r{};
  for (int i = 0; i < 3 && i < items.size(); ++i) r[size_t(i)] = value(items[i]);
  return r;
}

// Sums the number after 漲 in each item, times the bet's special units: "漲5" with 3 units adds 15.
// Items without the sign add nothing.
double specialRise(const SummaryBet& bet) {
  double rise = 0;
  for (const QString& item : bet.riseNote.split(QLatin1Char(','))) {
    const auto at = static_cast<int>(item.indexOf(QStringLiteral("漲")));
    if (at >= 0) rise += value(item.mid(at + 1)) * bet.specialUnits;
  }
  return rise;
}

bool isSpecialNumberBet(const SummaryBet& bet) { return bet.kindWord.trimmed() == QStringLiteral("特號"); }

bool SummaryBet::hasNote() const { return reduced[0] != 0 || reduced[1] != 0 || reduced[2] != 0 || !note.isEmpty(); }

// The values stay in percent, so each use divides by 100.
KindValues percentValues(const PercentTexts& texts) {
  KindValues p{};
  for (int k = 0; k < SummaryKindCount; ++k) p[size_t(k)] = NumericValue(texts[size_t(k)]);
  return p;
}

PercentTexts defaultPercentTexts() {
  PercentTexts t;
  t.fill(QStringLiteral("100"));
  return t;
}

const std::array<QString, SummaryKindCount>& summaryKindCaptions() {
  static const std::array<QString, SummaryKindCount> captions{
      QStringLiteral("二星"),   QStringLiteral("三星"), QStringLiteral("四星"), QStringLiteral("全車"),
      QStringLiteral("特別號"), QStringLiteral("天二"), QStringLiteral("天三"), QStringLiteral("台號"),
      QStringLiteral("特三尾"), QStringLiteral("反轉")};
  return captions;
}

SummaryPageRange SummaryPagePlan::range(long long n) const {
  if (n < 1 || n > total()) return {};
  return pages[size_t(n - 1)];
}

// Fills printed pages with whole bet pages, counting the grid lines each will need. Bets must be
// sorted by page, since a new block is recognised by a page number above the range's last. With no
// bets the plan is the single range 1 to 1.
SummaryPagePlan PlanSummaryBetPages(const std::vector<SummaryBet>& bets, bool pageTotals, int* lastPageLines) {
  SummaryPagePlan plan;
  plan.laidOut = true;
  plan.pages.push_back({1, 1});
  int lines = 0;
  int closedLines = 0;  // lines of the page closed last
  bool noted = false;
  for (const SummaryBet& bet : bets) {
    SummaryPageRange& q = plan.pages.back();
    if (lines == 0 || bet.page > q.last) {
      noted = false;
      lines += 2;
      q.last = bet.page;
      if (bet.hasNote()) {
        noted = true;
        lines += 1;
      }
      if (pageTotals) lines += 1;
    } else if (bet.hasNote() && !noted) {
      noted = true;
      lines += 1;
    }
    // The check follows the count, so the bet page that crosses the limit still stays on this
    // printed page; the extra line is the header row.
    if ((lines + 1) * SummaryLineTwips > SummaryPageGridLimitTwips) {
      // Read before push_back, which may move the range that q refers to.
      const int next = q.last + 1;
      plan.pages.push_back({next, next});
      closedLines = lines;
      lines = 0;
    }
  }
  // Happens when the bets end with more bets of a page already closed: if bet page 5 filled the
  // sheet, the new range is 6 to 6, and a further bet of page 5 turns it into 6 to 5. That range
  // is dropped and the closed page's line count is restored for the caller.
  if (plan.pages.back().last < plan.pages.back().first) {
    plan.pages.pop_back();
    lines = closedLines;
  }
  if (lastPageLines) *lastPageLines = lines;
  return plan;
}

SummaryPagePlan LayoutSummaryPages(const std::vector<SummaryBet>& bets, bool pageTotals) {
  int lines = 0;
  SummaryPagePlan plan = PlanSummaryBetPages(bets, pageTotals, &lines);
  // The totals and settlement stand under the last page's blocks; when they would not
  // fit there they get a printed page of their own.
  if (!totalsFit(lines)) {
    // The range starts past the last bet page, so it matches no bet and the page grid keeps just
    // its header.
    const int next = plan.pages.back().last + 1;
    plan.pages.push_back({next, next});
  }
  return plan;
}

KindValues LoadSummaryUnitPrices(const KindValues& stored) {
  KindValues prices{};
  for (int k = 0; k < SummaryKindCount; ++k) prices[size_t(k)] = Round(stored[size_t(k)], 3);
  return prices;
}

SummaryDrawTotals ScanSummaryBets(const std::vector<SummaryBet>& bets, const KindValues& unitPrices,
                                  const KindValues& p, bool mergeFullCar) {
  SummaryDrawTotals t;
  auto& [combos, hits, reduced] = t.rows;
  const auto addRow = [&](std::array<double, SummaryKindCount + 1>& row, const KindValues& figures) {
    for (int k = 0; k < SummaryKindCount; ++k) {
      const double x = figures[size_t(k)] * p[size_t(k)] / 100;
      row[size_t(k)] = Round(row[size_t(k)] + x, 4);
      row[SummaryKindCount] = Round(row[SummaryKindCount] + x, 4);
    }
    // The merge is repeated after each bet, so 全車 starts the next one at 0. The row total is
    // unaffected, having taken in both kinds already.
    if (mergeFullCar) {
      row[0] = Round(row[0] + row[FullCarKind], 4);
      row[FullCarKind] = 0;
    }
  };
  for (const SummaryBet& bet : bets) {
    for (int k = 0; k < SummaryKindCount; ++k) t.winAmount += bet.wins[size_t(k)] * p[size_t(k)] / 100;
    t.betAmount += betStake(bet, unitPrices, p);
    addRow(combos, bet.combos);
    addRow(hits, bet.hits);
    // Kept apart from the merged row so that the settlement can price 全車 separately.
    for (int k = 0; k < SummaryKindCount; ++k)
      t.plainCombos[size_t(k)] = Round(t.plainCombos[size_t(k)] + bet.combos[size_t(k)] * p[size_t(k)] / 100, 4);
    for (int i = 0; i < 3; ++i) {
      const double x = bet.reduced[size_t(i)] * p[size_t(i)] / 100;
      reduced[size_t(i)] = Round(reduced[size_t(i)] + x, 4);
      reduced[SummaryKindCount] = Round(reduced[SummaryKindCount], 4) + Round(x, 4);
    }
  }
  return t;
}

// Pads to two digits: 7 gives "07", 123 stays "123". Rows are matched by numeric value, so the
// padding does not disturb the search.
QString summaryPageText(int page) {
  QString t = QString::number(page);
  while (t.trimmed().size() < 2) t = QLatin1Char('0') + t.trimmed();
  return t;
}

QString adjustmentNote(const PercentTexts& texts) {
  QString note = QStringLiteral("帳款調整:\n");
  for (int i = 0; i < SummaryKindCount; ++i) {
    note += summaryKindCaptions()[size_t(i)] + QLatin1Char('[') + texts[size_t(i)] + QLatin1Char(']');
    if (i == 4) note += QLatin1Char('\n');
  }
  return note;
}

SummaryHeading summaryHeading(const SummarySource& source, GameKind game) {
  SummaryHeading h;
  h.drawDateLabel = QStringLiteral("開獎日期:");
  h.numbersLabel = QStringLiteral("開獎號碼:");
  h.balls.fill(QStringLiteral("xx"));
  if (source.customer) h.nameLabel = QStringLiteral("姓名:") + source.customer->name;
  if (!source.draw) return h;
  const SummaryDraw& d = *source.draw;
  h.drawDateLabel = QStringLiteral("開獎日期:") + d.drawDate + QStringLiteral("星期(") + d.weekday + QLatin1Char(')');
  QStringList shown;
  // Games without a special number show five balls, and the last two keep their "xx".
  for (int i = 0; i < (gameHasSpecialNumber(game) ? 7 : 5); ++i) {
    h.balls[size_t(i)] = d.numbers[size_t(i)];
    shown << d.numbers[size_t(i)];
  }
  h.numbersLabel = QStringLiteral("號碼:") + shown.join(QLatin1Char(','));
  return h;
}

SummaryPageModel RenderSummaryPage(const SummarySource& source, const SummaryRequest& request, SummaryPagePlan& plan) {
  const SummaryOptions& o = request.options;
  SummaryPageModel m;
  m.pageGrid.rows.push_back(headerRow(QStringLiteral("總碰")));
  m.totalsGrid = freshTotalsGrid(o.unitPrices);
  // A false result ends with bare header and caption rows and leaves the plan untouched. The
  // dereference below relies on true meaning that a customer is present.
  if (!headSummaryPage(m, source, request)) return m;
  const SummaryCustomer& customer = *source.customer;
  const bool six = gameHasSpecialNumber(request.game);

  // Layout and the draw's figures over every bet page.
  const KindValues p = percentValues(o.percentTexts);
  const KindValues prices = LoadSummaryUnitPrices(customer.prices);
  // Without relayout the caller's earlier plan is used as it stands, so it must come from the same
  // bets and page totals option.
  if (request.relayout) plan = LayoutSummaryPages(source.bets, o.pageTotals);
  const SummaryDrawTotals totals = ScanSummaryBets(source.bets, prices, p, o.mergeFullCar);
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k <= SummaryKindCount; ++k)
      m.totalsGrid.cell(row + 1, FirstKindColumn + k) = number(totals.rows[size_t(row)][size_t(k)]);

  // The printed page chosen in the page box.
  const double pageValue = NumericValue(request.pageText);
  // The bounds keep the cast within range; other values become 0, which lies outside any plan.
  const long long n = pageValue >= 0.5 && pageValue <= 1e9 ? static_cast<long long>(Round(pageValue, 0)) : 0;
  const SummaryPageRange range = plan.range(n);
  if (plan.laidOut) {
    m.pageLabel = QStringLiteral("頁:") + request.pageText + QLatin1Char('/') + QString::number(plan.total());
    m.totalPagesLabel = QStringLiteral("總頁數:") + QString::number(plan.total());
    m.rangeLabel = QStringLiteral(" %1- %2").arg(range.first).arg(range.last);
  }
  PageBuilder builder(m.pageGrid, p, prices, o, request.formats);
  for (const SummaryBet& bet : source.bets)
    if (bet.page >= range.first && bet.page <= range.last) builder.add(bet);
  m.hasRows = builder.hasRows();
  m.pageNumber = builder.pageText();

  finishPageGrid(m);
  m.lastPage = plan.laidOut && pageValue >= plan.total();
  if (m.lastPage) {
    // The base uses prices passed through the display format, so it agrees with the unit prices
    // shown, while betAmount was summed at prices rounded to 3 places.
    KindValues shownPrices{};
    for (int k = 0; k < SummaryKindCount; ++k)
      shownPrices[size_t(k)] = ThroughFormat(customer.prices[size_t(k)], request.formats.AmountFormatFiner);
    if (o.unitPrices)
      for (int k = 0; k < SummaryKindCount; ++k)
        m.totalsGrid.cell(4, FirstKindColumn + k) =
            FormatNumber(shownPrices[size_t(k)], request.formats.AmountFormatFiner);
    // 二星全車合併 only changes what is shown: 全車 is priced at its own price.
    double base = 0;
    for (int k = 0; k < SummaryKindCount; ++k)
      base += value(number(totals.plainCombos[size_t(k)])) * shownPrices[size_t(k)];
    m.settlement = FillSettlementGrids(
        settleDraw(totals.betAmount, base, totals.winAmount, source.previousBalance, customer.type), request.formats);
  }
  // Columns 7 to 9 are 特別號, 天二 and 天三, the kinds the landscape table hides as well.
  if (!six)
    for (int c = 7; c <= 9; ++c) m.hiddenCols[size_t(c)] = true;
  m.hiddenCols[FirstKindColumn + FullCarKind] = o.mergeFullCar;
  // Runs last so that it covers the draw's figures and the unit prices alike.
  for (int r = 1; r < m.totalsGrid.rowCount(); ++r)
    for (int c = FirstKindColumn; c < Columns; ++c)
      if (value(m.totalsGrid.text(r, c)) == 0) m.totalsGrid.cell(r, c).clear();
  if (o.percents) m.noteText = adjustmentNote(o.percentTexts);
  return m;
}

}  // namespace tovak::statements
