/*
 * Lays out 49 checkable buttons in a grid of ten columns and draws their pictures. A button's
 * index is fixed when it is created and serves as its place in the array, in its object name and
 * in the signal; the ball number is one higher. Clicks go out as ballClicked, while the state set
 * by the host goes straight to the buttons.
 */
#include "widgets/NumberPad.h"

#include <QPainter>
#include <QToolButton>

#include "widgets/Twips.h"

namespace tovak::widgets {

NumberPad::NumberPad(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture2"));
  for (int i = 0; i < BallCount; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("Check1_%1").arg(i));
    b->setCheckable(true);
    b->setIcon(QIcon(ballPicture(i + 1)));
    b->setIconSize(QSize(25, 25));
    b->setToolTip(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    // Index 23 is column 3, row 2: left 1440, top 960 twips. A button is 15 twips larger than the
    // pitch, so neighbours overlap by that much.
    b->setGeometry(twipsRect((i % 10) * PitchTwips, (i / 10) * PitchTwips, BallTwips, BallTwips));
    connect(b, &QToolButton::clicked, this, [this, i] { emit ballClicked(i); });
    buttons_[static_cast<size_t>(i)] = b;
  }
  resize(twipsSize(9 * PitchTwips + BallTwips, 4 * PitchTwips + BallTwips));
}

void NumberPad::showBalls(int highest) {
  for (int i = 0; i < BallCount; ++i) {
    // setChecked does not emit clicked, so releasing a ball here sends no ballClicked.
    setBallPressed(i, false);
    setBallShown(i, i < highest);
  }
}

void NumberPad::setBallShown(int index, bool shown) { Check1(index)->setVisible(shown); }

// Shown unless hidden on purpose, so a pad whose window is not on screen still answers.
bool NumberPad::ballShown(int index) const { return !Check1(index)->isHidden(); }

void NumberPad::setBallPressed(int index, bool pressed) { Check1(index)->setChecked(pressed); }

bool NumberPad::ballPressed(int index) const { return Check1(index)->isChecked(); }

QPixmap NumberPad::ballPicture(int number) {
  if (number < 1 || number > BallCount) return {};
  QPixmap pm(25, 25);
  // A new pixmap's contents are undefined until it is filled.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // One colour a row of the pad, so neighbouring tens are told apart at a glance.
  static const QColor rows[] = {QColor(230, 60, 60), QColor(240, 160, 30), QColor(60, 140, 230), QColor(70, 170, 80),
                                QColor(150, 90, 200)};
  QRadialGradient shade(QPointF(9, 8), 14);
  shade.setColorAt(0, Qt::white);
  // Number 10 still takes colour 0 and 11 takes colour 1; 49 takes colour 4, the last.
  shade.setColorAt(1, rows[(number - 1) / 10]);
  p.setBrush(shade);
  p.setPen(QPen(rows[(number - 1) / 10].darker(140), 1));
  p.drawEllipse(QRectF(1, 1, 23, 23));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, 25, 25), Qt::AlignCenter, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
  return pm;
}

}  // namespace tovak::widgets
