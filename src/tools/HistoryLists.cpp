/*
 * Fills a simulator's history and frequency lists from the stored draws, which must come oldest
 * first. A build sets the columns, works out the first draw of its window, marks the frequency
 * lists from there on with one draw each, then copies a run of draws into the history list. Rows
 * are appended, so a list that still holds rows would keep them; ReloadHistoryList clears its own.
 * Draw numbers are 1-based and may fall outside the stored draws, where they give no mark and no
 * row.
 */
#include "tools/HistoryLists.h"

#include <algorithm>

namespace tovak::tools {
namespace {
enum class Marks { None, Known, Trial };

// The draw Dn (1-based), or nullptr outside the stored draws.
const Draw* drawAt(const QList<Draw>& draws, qint64 n) {
  return n >= 1 && n <= draws.size() ? &draws[static_cast<int>(n - 1)] : nullptr;
}

// An empty column has the value 0 and the lists ask from 1 up, so it marks nothing.
bool hasNumber(const Draw* d, qint64 n, int balls) {
  if (!d) return false;
  return std::find(d->values.begin(), d->values.begin() + balls, n) != d->values.begin() + balls;
}

void fillFrequencyList(SimList& list, int maxNumber, Marks marks, const Draw* d, int balls) {
  for (int n = 1; n <= maxNumber; ++n) {
    ListRow row;
    // Two digits make text order equal number order: ad1 in Simulator.cpp sorts by this text and
    // then takes row n for the number n.
    row.text = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    row.image = 1;
    if (marks != Marks::None && hasNumber(d, n, balls)) row.image = marks == Marks::Known ? 4 : 2;
    row.setSub(1, QStringLiteral("0"), 0);
    list.rows.push_back(std::move(row));
  }
  list.keepOrder();
}

void addHistoryRow(SimList& list, const Draw& d, int balls) {
  ListRow row;
  row.text = d.period;
  for (int i = 0; i < balls; ++i) row.setSub(i + 1, d.numbers[i], d.values[i]);
  list.rows.push_back(std::move(row));
}

// The frequency lists from the draw `first` on: known lists take one draw each, the target
// list is marked with the draw after them when T > 0.
void fillFrequencyLists(SimLists& lists, const QList<Draw>& draws, qint64 first, const Window& w, int maxNumber,
                        int balls) {
  qint64 current = first;
  for (int k = 2; k <= 6; ++k) {
    // With F = 1, lists 2 to 4 take three known draws, list 5 the draw after them when T > 0, and
    // list 6 stays unmarked.
    if (k < 6 - w.F) {
      fillFrequencyList(lists[k], maxNumber, Marks::Known, drawAt(draws, current), balls);
      ++current;
    } else if (k == 6 - w.F && w.T > 0) {
      fillFrequencyList(lists[k], maxNumber, Marks::Trial, drawAt(draws, current), balls);
    } else {
      fillFrequencyList(lists[k], maxNumber, Marks::None, nullptr, balls);
    }
  }
}

// count draws from Dfirst on, those that exist.
void fillHistory(SimList& list, const QList<Draw>& draws, qint64 first, qint64 count, int balls) {
  const qint64 from = std::max<qint64>(first, 1);
  const qint64 to = std::min<qint64>(first + count - 1, draws.size());
  for (qint64 n = from; n <= to; ++n) addHistoryRow(list, draws[static_cast<int>(n - 1)], balls);
  list.keepOrder();
}
}  // namespace

void setColumns(SimLists& lists, qint64 F) {
  const std::vector<ListColumn> draw{{QStringLiteral("期數"), 1000}, {QStringLiteral("一"), 500},
                                     {QStringLiteral("二"), 500},    {QStringLiteral("三"), 500},
                                     {QStringLiteral("四"), 500},    {QStringLiteral("五"), 500},
                                     {QStringLiteral("六"), 500}};
  const std::vector<ListColumn> freq{{QStringLiteral("號碼"), 700}, {QStringLiteral("次數"), 1500}};
  lists[HistoryList].columns = draw;
  lists[GeneratedList].columns = draw;
  for (int k = 2; k <= 6; ++k) {
    lists[k].columns = freq;
    lists[k].back = k < 6 - F ? ListBack::Known : k == 6 - F ? ListBack::Target : ListBack::Later;
  }
}

void BuildHistoryLists(SimLists& lists, const QList<Draw>& draws, const Window& w) {
  setColumns(lists, w.F);
  // With 100 draws, P = 7, M = 1 and F = T = 0, E is 100: the lists are marked from draw 97 on and
  // the history runs from draw 90 to 100. The history ends at E whatever F is.
  const qint64 E = draws.size() - w.T;
  fillFrequencyLists(lists, draws, E - 3 + w.F, w, 39, 5);
  fillHistory(lists[HistoryList], draws, E - w.P * w.M - 3 + w.F, w.P * w.M + 4 - w.F, 5);
}

void BuildHistoryListsFiveBall(SimLists& lists, const QList<Draw>& draws, const Window& w) {
  Window one = w;
  one.M = 1;
  BuildHistoryLists(lists, draws, one);
  // The closing row repeats the window-end draw.
  if (const Draw* end = drawAt(draws, draws.size() - w.T)) {
    addHistoryRow(lists[HistoryList], *end, 5);
    lists[HistoryList].keepOrder();
  }
}

void BuildHistoryListsSixBall(SimLists& lists, const QList<Draw>& draws, const Window& w) {
  setColumns(lists, w.F);
  const qint64 S = draws.size() - w.P + 1;
  fillFrequencyLists(lists, draws, S, w, 49, 6);
  fillHistory(lists[HistoryList], draws, S, 7, 6);
}

void ReloadHistoryList(SimList& history, const QList<Draw>& draws, qint64 P, qint64 T) {
  history.rows.clear();
  // With 100 draws, P = 7 and T = 0 this gives draws 86 to 100.
  fillHistory(history, draws, draws.size() - 7 - P - T, P + 8, 5);
}

}  // namespace tovak::tools
