/*
 * Builds in memory the HTML history pages that the import tests read in place of the operator's
 * site. month() makes well-formed rows, a test may then spoil some of them, and fixturePage()
 * turns the rows into a page. The game decides the prefix of the form fields and of the result
 * cells alike, so rows and page should be made for the same GameKind.
 */
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/GameKind.h"

namespace tovak::test {

using tovak::GameKind;

// A results row of a fixture page; a number "-" leaves its element out.
struct Row {
  QString date;
  QStringList numbers;
  QString special;
};

// A game other than Jin539 gets the Lotto649 prefix, and fixturePage() chooses its date ids the
// same way.
inline QString prefixOf(GameKind g) {
  return g == GameKind::Jin539 ? QStringLiteral("D539Control_history1_") : QStringLiteral("Lotto649Control_history_");
}

// A history page as the operator serves it: the query form and the month's rows.
inline QByteArray fixturePage(GameKind g, const std::vector<Row>& rows, bool withForm = true) {
  const QString p = prefixOf(g);
  // Names use "$" where ids use "_".
  QString name = QString(p).replace(QStringLiteral("_"), QStringLiteral("$"));
  QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>歷史開獎</title></head><body>");
  if (withForm) {
    // One arg(p, name) call fills %1 (ids) and %2 (names) in a single pass. The unticked box and
    // the second button let a test check that such fields are not posted.
    html += QStringLiteral(
                "<form id=\"form1\" method=\"post\" action=\"history.aspx\">"
                "<input type=\"hidden\" name=\"__VIEWSTATE\" id=\"__VIEWSTATE\" value=\"a+b/c=\">"
                "<input type=\"hidden\" name=\"forma\" id=\"forma\" value=\"1\">"
                "<input type=\"radio\" name=\"%2chk\" id=\"%1radNO\" value=\"radNO\" checked>"
                "<input type=\"radio\" name=\"%2chk\" id=\"%1radYM\" value=\"radYM\">"
                "<input type=\"checkbox\" name=\"%2unticked\" value=\"x\">"
                "<select name=\"%2dropYear\" id=\"%1dropYear\"><option value=\"112\">112</option>"
                "<option value=\"113\" selected>113</option></select>"
                "<select name=\"%2dropMonth\" id=\"%1dropMonth\"><option>1</option><option>2</option></select>"
                "<input type=\"submit\" name=\"%2btnSubmit\" id=\"%1btnSubmit\" value=\"查詢\">"
                "<input type=\"submit\" name=\"%2btnOther\" id=\"%1btnOther\" value=\"其他\">"
                "</form>")
                .arg(p, name);
  }
  const QString dateId =
      g == GameKind::Jin539 ? QStringLiteral("dlQuery_D539_DDate_") : QStringLiteral("dlQuery_L649_DDate_");
  html += QStringLiteral("<table>");
  for (size_t r = 0; r < rows.size(); ++r) {
    html += QStringLiteral("<tr><td><span id=\"%1%2%3\">%4</span></td>").arg(p, dateId).arg(r).arg(rows[r].date);
    // The id carries the position i + 1, not a running count: 21 05 - 11 02 gives No1, No2, No4
    // and No5, so the gap stays visible in the page.
    for (int i = 0; i < rows[r].numbers.size(); ++i)
      if (rows[r].numbers[i] != QLatin1String("-"))
        html += QStringLiteral("<td><span id=\"%1dlQuery_No%2_%3\">%4</span></td>")
                    .arg(p)
                    .arg(i + 1)
                    .arg(r)
                    .arg(rows[r].numbers[i]);
    if (!rows[r].special.isEmpty() && rows[r].special != QLatin1String("-"))
      html += QStringLiteral("<td><span id=\"%1dlQuery_SNo_%2\">%3</span></td>").arg(p).arg(r).arg(rows[r].special);
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table></body></html>");
  return html.toUtf8();
}

// n good rows of a month, row r drawn on day r + 1.
inline std::vector<Row> month(GameKind g, int year, int mon, int n) {
  std::vector<Row> out;
  for (int r = 0; r < n; ++r) {
    // Year 113, month 2 and r = 0 give 113/02/01. The numbers are not ascending, so a test can
    // tell whether they were sorted when stored. Keep n within the days of the month, or the dates
    // stop being real.
    Row row{QStringLiteral("%1/%2/%3").arg(year).arg(mon, 2, 10, QLatin1Char('0')).arg(r + 1, 2, 10, QLatin1Char('0')),
            g == GameKind::Jin539 ? QStringList{"21", "05", "39", "11", "02"}
                                  : QStringList{"45", "03", "17", "08", "30", "22"},
            g == GameKind::Jin539 ? QString() : QStringLiteral("49")};
    out.push_back(row);
  }
  return out;
}

}  // namespace tovak::test
