#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include "widgets/FlexGrid.h"
#include "widgets/ReportPage.h"
#include "widgets/ScreenLook.h"
#include "widgets/TabArea.h"

namespace tovak::test {
namespace {

constexpr int Slack = 3;  // pixels a control may stand over its parent's edge
constexpr int MinVisibleHeight = 10;
constexpr int MaxGridRows = 60;  // enough rows to meet every kind of cell

QString name(const QWidget* w) {
  QString n = w->objectName();
  if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
  return n;
}

QString shownText(const QString& caption) {
  QString t = caption;
  t.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString());
  return t;
}

QSize textSize(const QFontMetrics& fm, const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
  return QSize(width, fm.height() * int(lines.size()));
}

// A style sheet rule that reaches a button draws its caption on one line: its own sheet,
// or an ancestor's that names push buttons or has no selector (it reaches every child).
bool drawnBySheet(const QWidget* button) {
  if (!button->styleSheet().isEmpty()) return true;
  for (const QWidget* w = button->parentWidget(); w; w = w->parentWidget()) {
    const QString sheet = w->styleSheet();
    if (sheet.isEmpty()) continue;
    if (!sheet.contains(QLatin1Char('{')) || sheet.contains(QStringLiteral("QPushButton")) ||
        sheet.contains(QStringLiteral("QAbstractButton")))
      return true;
  }
  return false;
}

// The room a control's caption needs, or an empty size when it has nothing to show.
QSize neededForText(const QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  QStyle* style = w->style();
  if (auto* b = qobject_cast<const QPushButton*>(w)) {
    if (b->text().isEmpty()) return {};
    // A caption wider than the button runs onto further lines (the screens' button style),
    // unless a style sheet draws the button: then it has one line.
    const int inset = widgets::ButtonTextInset;
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    const bool sheet = drawnBySheet(b);
    const int room = sheet ? 100000 : std::max(b->width() - 2 * inset - icon, 1);
    const QRect r = fm.boundingRect(QRect(0, 0, room, 100000), Qt::AlignLeft | Qt::TextWordWrap, shownText(b->text()));
    return QSize(r.width() + 2 * inset + icon, r.height() + 2);
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    auto* b = static_cast<const QAbstractButton*>(w);
    if (b->text().isEmpty()) return {};
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
    const int spacing =
        style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    const QSize s = textSize(fm, shownText(b->text()));
    return QSize(indicator + spacing + s.width(), s.height());
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    const QSize s = textSize(fm, shownText(g->title()));
    return QSize(s.width() + 8, s.height());
  }
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() || l->pixmap().isNull() == false) return {};
    const QRect room = l->contentsRect();
    const int margins = 2 * l->margin() + std::max(l->indent(), 0);
    if (l->wordWrap()) return QSize(0, l->heightForWidth(l->width()));
    if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      return doc.size().toSize() + QSize(margins, 0) + (w->size() - room.size());
    }
    return textSize(fm, l->text().trimmed()) + QSize(margins, 0) + (w->size() - room.size());
  }
  return {};
}

QString captionOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  return {};
}

// Controls whose own children are Qt's business, not the screen's.
bool isLeaf(const QWidget* w) {
  return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QMenuBar*>(w);
}

bool isCaptioned(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().trimmed().isEmpty() || !b->icon().isNull();
  return false;
}

// Numbers, amounts, periods, dates and serials: texts that must never be cut.
// Figures may carry their combinations in brackets ("0.8(21924)", "0.8(21924↑12)"); a bet's
// status is its kind.
const QRegularExpression WholeText(
    QStringLiteral(R"(^(-?[\d,]+(\.\d+)?%?|\d+[A-Z]?|\d{2,4}/\d{1,2}/\d{1,2}( \d{1,2}:\d{2}(:\d{2})?)?)"
                   R"(|[\d.,]+\([\d.,]+(↑[\d.,]+)?\)|天?連柱?碰|柱碰|全車|特號|台號|特尾|反轉)$)"));

// Where a control's caption shows, in its parent's coordinates: a plain label's text where
// its alignment puts it, any other control's whole box.
QRect inkRect(const QWidget* w) {
  auto* l = qobject_cast<const QLabel*>(w);
  if (!l || l->wordWrap() || Qt::mightBeRichText(l->text()) || l->frameShape() != QFrame::NoFrame) return w->geometry();
  const QSize text = textSize(l->fontMetrics(), l->text()).boundedTo(l->contentsRect().size());
  const QRect inside = QStyle::alignedRect(l->layoutDirection(), l->alignment(), text, l->contentsRect());
  return inside.translated(w->pos());
}

class Checker {
 public:
  Checker(QString screen) : screen_(std::move(screen)) {}
  QStringList findings;

  void container(QWidget* parent) {
    QList<QWidget*> shown;
    for (QObject* o : parent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || !w->isVisible()) continue;
      shown << w;
      control(w, parent);
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (tabs->currentWidget()) container(tabs->currentWidget());
      } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        if (stack->currentWidget()) container(stack->currentWidget());
      } else if (auto* grid = qobject_cast<QTableView*>(w)) {
        cells(grid);
      } else if (!isLeaf(w)) {
        container(w);
      }
    }
    overlaps(shown);
  }

 private:
  void add(const QWidget* w, const QString& what) {
    findings << QStringLiteral("%1 | %2 | \"%3\" | %4").arg(screen_, name(w), captionOf(w), what);
  }

  void control(QWidget* w, QWidget* parent) {
    const QSize need = neededForText(w);
    // A pixel's give: twips round to whole pixels.
    if (need.isValid() && (need.width() > w->width() + 1 || need.height() > w->height() + 1))
      add(w, QStringLiteral("text needs %1x%2, has %3x%4")
                 .arg(need.width())
                 .arg(need.height())
                 .arg(w->width())
                 .arg(w->height()));
    // A page scrolls in its viewport and a tab area reaches under its tab strip: standing
    // out of their parents is their purpose.
    if (qobject_cast<widgets::ReportPage*>(w) || qobject_cast<widgets::TabArea*>(w)) return;
    const QRect r = w->geometry();
    auto* area = qobject_cast<widgets::TabArea*>(parent);
    const QRect room = area ? area->shownRect() : parent->rect();
    const int over =
        std::max({room.left() - r.left(), room.top() - r.top(), r.right() - room.right(), r.bottom() - room.bottom()});
    if (over > Slack) add(w, QStringLiteral("lies %1 px outside %2").arg(over).arg(name(parent)));
    const QRect seen = r & room;
    if (r.height() >= MinVisibleHeight && seen.height() < MinVisibleHeight)
      add(w, QStringLiteral("only %1 px tall inside %2").arg(std::max(seen.height(), 0)).arg(name(parent)));
  }

  void overlaps(const QList<QWidget*>& siblings) {
    for (int i = 0; i < siblings.size(); ++i) {
      if (!isCaptioned(siblings[i])) continue;
      for (int j = i + 1; j < siblings.size(); ++j) {
        if (!isCaptioned(siblings[j])) continue;
        const QRect both = inkRect(siblings[i]) & inkRect(siblings[j]);
        if (both.width() > 2 && both.height() > 2)
          add(siblings[i], QStringLiteral("overlaps %1 \"%2\"").arg(name(siblings[j]), captionOf(siblings[j])));
      }
    }
  }

  void cells(QTableView* grid) {
    const QAbstractItemModel* m = grid->model();
    if (!m) return;
    auto* flex = qobject_cast<widgets::FlexGrid*>(grid);
    const int padding = flex ? 2 * widgets::FlexGrid::CellTextInset : 6;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
      for (int r = 0; r < std::min(m->rowCount(), MaxGridRows); ++r) {
        if (grid->isRowHidden(r) || grid->columnSpan(r, c) > 1) continue;
        if (flex && !flex->cellPicture(r, c).isNull()) continue;
        const QModelIndex i = m->index(r, c);
        const bool heading = flex ? r < flex->FixedRows() : false;
        // A cell of several lines shows each figure on a line of its own.
        const QString all = i.data(Qt::DisplayRole).toString();
        const QStringList lines = heading ? QStringList{all} : all.split(QRegularExpression(QStringLiteral("[\r\n]+")));
        const QVariant f = i.data(Qt::FontRole);
        bool cut = false;
        for (QString text : lines) {
          text = text.trimmed();
          if (text.isEmpty() || (!heading && !WholeText.match(text).hasMatch())) continue;
          QFont font = f.isValid() ? f.value<QFont>() : grid->font();
          // The font the grid draws the cell in.
          if (flex)
            font = widgets::FlexGrid::shownFont(font, all, grid->columnWidth(c) - padding, heading, flex->wrapsCells());
          const int need = QFontMetrics(font).horizontalAdvance(text) + padding;
          if (need > grid->columnWidth(c)) {
            findings << QStringLiteral("%1 | %2 | \"%3\" | cell (%4,%5) needs %6 px, column has %7")
                            .arg(screen_, name(grid), text)
                            .arg(r)
                            .arg(c)
                            .arg(need)
                            .arg(grid->columnWidth(c));
            cut = true;
            break;
          }
        }
        if (cut) break;  // one finding a column
      }
    }
  }

  QString screen_;
};

}  // namespace

QStringList layoutFindings(QWidget* screen, const QString& screenName) {
  Checker checker(screenName);
  checker.container(screen);
  // Alt and a letter two buttons share only moves the focus between them.
  QMap<QChar, QString> letters;
  for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
    const QString text = b->text();
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size() || text.at(at + 1) == QLatin1Char('&')) continue;
    const QChar letter = text.at(at + 1).toUpper();
    if (letters.contains(letter))
      checker.findings
          << QStringLiteral("%1: %2 and %3 share Alt+%4").arg(screenName, letters.value(letter), text, letter);
    else
      letters.insert(letter, text);
  }
  return checker.findings;
}

}  // namespace tovak::test
