#include "widgets/NameBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

#include "widgets/FlexGrid.h"

namespace tovak::widgets {

namespace {
// Pixels the line edit keeps clear of its frame at each side of its one line, and the
// caret's pixel after the text.
constexpr int LineMargin = 2;
constexpr int CaretWidth = 1;

// The text broken into lines of at most `width` pixels in `font`: at most maxLines lines (0:
// as many as it takes), and where the text goes on after them.
struct Broken {
  QStringList lines;
  qsizetype end = 0;
};
Broken breakLines(const QString& text, const QFont& font, int width, int maxLines = 0) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  Broken out;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    out.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    out.end = line.textStart() + line.textLength();
    if (maxLines > 0 && out.lines.size() == maxLines) break;
  }
  layout.endLayout();
  return out;
}
}  // namespace

NameBox::NameBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { refreshTip(); });
}

QRect NameBox::room() const {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
}

NameBox::Wrapped NameBox::wrapped() const {
  const QString name = text();
  const QRect r = room();
  if (name.isEmpty() || echoMode() != Normal || r.isEmpty() ||
      fontMetrics().horizontalAdvance(name) + CaretWidth <= r.width() - 2 * LineMargin)
    return {};
  const auto fits = [&](const QFont& f) {
    return breakLines(name, f, r.width()).lines.size() * QFontMetrics(f).height() <= r.height();
  };
  Wrapped out;
  out.font = FlexGrid::shrunkFont(font(), FlexGrid::WrapMinPoints, fits);
  if (fits(out.font)) {
    out.lines = breakLines(name, out.font, r.width()).lines;
    return out;
  }
  // At the smallest size: as many lines as the room holds, the last one cut short with "…".
  const QFontMetrics m(out.font);
  const int rows = std::max(1, r.height() / m.height());
  const Broken whole = rows > 1 ? breakLines(name, out.font, r.width(), rows - 1) : Broken{};
  out.lines = whole.lines;
  out.lines << m.elidedText(name.mid(whole.end).trimmed(), Qt::ElideRight, r.width());
  out.elided = true;
  return out;
}

void NameBox::paintEvent(QPaintEvent* event) {
  const Wrapped w = hasFocus() ? Wrapped{} : wrapped();
  if (w.lines.isEmpty()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter p(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
  const QRect r = room();
  const QFontMetrics m(w.font);
  p.setFont(w.font);
  p.setPen(palette().color(QPalette::Text));
  int top = r.top() + (r.height() - static_cast<int>(w.lines.size()) * m.height()) / 2;
  for (const QString& line : w.lines) {
    const QRect lineRect(r.left(), top, r.width(), m.height());
    p.drawText(lineRect, static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
    top += m.height();
  }
}

void NameBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  refreshTip();
}

void NameBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) refreshTip();
}

void NameBox::refreshTip() {
  // The tip is the box's own only while the name is cut short.
  if (wrapped().elided) {
    setToolTip(text());
    ownTip_ = true;
  } else if (ownTip_) {
    setToolTip(QString());
    ownTip_ = false;
  }
}

}  // namespace tovak::widgets
