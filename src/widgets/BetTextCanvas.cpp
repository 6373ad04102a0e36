#include "widgets/BetTextCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

namespace tovak::widgets {

namespace {
constexpr int kDotsPerMeter = 3780;  // 96 dots an inch: 15 twips a pixel

QImage canvasImage(QSize size, const QColor& back) {
  QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  img.setDotsPerMeterX(kDotsPerMeter);
  img.setDotsPerMeterY(kDotsPerMeter);
  img.fill(back);
  return img;
}

int toPixel(double twips) { return int(std::lround(twips / TwipsPerPixel)); }
}  // namespace

BetTextCanvas::BetTextCanvas(FlexGrid* grid, const Host& host)
    : grid_(grid), host_(host), backing_(canvasImage(QSize(1, 1), host.backColor)) {}

QFont BetTextCanvas::font() const {
  QFont f;
  f.setFamilies({QStringLiteral("新細明體"), QStringLiteral("PMingLiU"), QStringLiteral("Noto Serif CJK TC"),
                 QStringLiteral("Noto Sans CJK TC")});
  f.setPointSize(host_.fontSize);
  // A font whose "T" is wider than the line's share of the wrap width would put a line's
  // last slots back over its first: step the size down until a line of slots fits.
  if (const double share = slotShare(); share > 0)
    for (double size = host_.fontSize; size > 1 && twipsOfT(f) > share; size -= 0.25) f.setPointSizeF(size - 0.25);
  return f;
}

double BetTextCanvas::slotShare() const {
  return host_.wrapWidth > 0 && host_.slotsPerLine > 0 ? double(host_.wrapWidth) / host_.slotsPerLine : 0;
}

double BetTextCanvas::twipsOfT(const QFont& f) const {
  return QFontMetricsF(f, &backing_).horizontalAdvance(QStringLiteral("T")) * TwipsPerPixel;
}

double BetTextCanvas::TW() const {
  // A fitted font's slots take the line's share, so a line ends where the wrap width does.
  QFont f = font();
  const double fitted = twipsOfT(f);
  f.setPointSize(host_.fontSize);
  return twipsOfT(f) > slotShare() && slotShare() > 0 ? slotShare() : fitted;
}

double BetTextCanvas::TH() const { return QFontMetricsF(font(), &backing_).height() * TwipsPerPixel; }

SlotGeometry BetTextCanvas::geometry() const { return {TW(), TH(), host_.wrapWidth, host_.slotsPerLine}; }

void BetTextCanvas::clear() {
  backing_.fill(host_.backColor);
  drawing_.steps.clear();
  if (host_.backColor != QColor(Qt::white)) drawing_.steps.push_back({backing_.rect(), host_.backColor, {}, {}});
}

QImage BetTextCanvas::image() const { return backing_.copy(QRect(QPoint(0, 0), size_)); }

Status BetTextCanvas::prepare(int COU, std::pair<int, int>& at) {
  const SlotGeometry g = geometry();
  size_ = QSize(px(host_.canvasWidth), toPixel((slotLine(g, COU) + 1) * g.lineHeight));
  if (size_.width() > backing_.width() || size_.height() > backing_.height()) {
    QImage bigger = canvasImage(size_.expandedTo(backing_.size()), host_.backColor);
    QPainter(&bigger).drawImage(0, 0, backing_);
    backing_ = bigger;
  }
  const auto pos = slotPosition(g, COU);
  if (!pos) return Error{QStringLiteral("畫布寬度為 0,無法畫出")};
  at = *pos;
  return {};
}

Status BetTextCanvas::setCellPicture(int COL, int ROW) {
  if (Status s = grid_->setRowCol(ROW, COL); !s) return s;
  grid_->setCellPicture(ROW, COL, image());
  drawing_.size = size_;
  grid_->setCellDrawing(ROW, COL, drawing_);
  return {};
}

Status BetTextCanvas::DRTEXT(const QString& TXT, int COL, int ROW, int COU) {
  std::pair<int, int> at;
  if (Status s = prepare(COU, at); !s) return s;
  {
    QPainter p(&backing_);
    const QFont f = font();
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetricsF fm(f, &backing_);
    const QPointF baseline(at.first / double(TwipsPerPixel), at.second / double(TwipsPerPixel) + fm.ascent());
    p.drawText(baseline, TXT);
    drawing_.font = f;
    drawing_.steps.push_back({{}, Qt::black, baseline, TXT});
  }
  return setCellPicture(COL, ROW);
}

Status BetTextCanvas::DRBOX(const QString& TXT, int COL, int ROW, int COU, std::uint32_t FCOLOR) {
  std::pair<int, int> at;
  if (Status s = prepare(COU, at); !s) return s;
  const double x = at.first, y = at.second;
  QRect box(QPoint(toPixel(x), toPixel(y)),
            QPoint(toPixel(x + static_cast<double>(TXT.size()) * BoxTwipsPerCharacter), toPixel(y + TH())));
  if (host_.thickBox) box.adjust(-1, -1, 1, 1);
  QPainter(&backing_).fillRect(box, vbColor(FCOLOR));
  drawing_.steps.push_back({box, vbColor(FCOLOR), {}, {}});
  return setCellPicture(COL, ROW);
}

namespace {
// A full-width character (the words 全, 單, 雙, 漲) is as wide as two "T" slots.
bool fullWidth(QChar c) {
  const ushort u = c.unicode();
  return u >= 0x2E80 && !(u >= 0xFF61 && u <= 0xFFDC) && !(u >= 0xFFE8 && u <= 0xFFEE);
}
}  // namespace

Status BetTextCanvas::drawCell(int COL, int ROW, const QString& text, const std::vector<Mark>& marks,
                               bool redrawAfterEachBox) {
  Status first;
  auto keep = [&first](const Status& s) {
    if (first.ok() && !s.ok()) first = s;
  };
  // The slot of each character: one a character, two for a full-width one, so that the next
  // character does not stand over its right half; a blank after it (the notes' "碰 漲 ") is
  // that half already.
  std::vector<int> slot(size_t(text.size()) + 1, 1);
  for (qsizetype k = 1; k < text.size(); ++k)
    slot[size_t(k)] = slot[size_t(k - 1)] + (fullWidth(text[k - 1]) && text[k] != QLatin1Char(' ') ? 2 : 1);
  auto drawText = [&] {
    for (int k = 1; k <= text.size(); ++k) keep(DRTEXT(text.mid(k - 1, 1), COL, ROW, slot[size_t(k - 1)]));
  };
  clear();
  for (const Mark& m : marks) {
    const auto at = static_cast<int>(text.indexOf(m.number)) + 1;
    if (at > 0) keep(DRBOX(m.number, COL, ROW, slot[size_t(at - 1)], m.color));
    if (redrawAfterEachBox) drawText();
  }
  if (!redrawAfterEachBox || marks.empty()) drawText();
  return first;
}

}  // namespace tovak::widgets
