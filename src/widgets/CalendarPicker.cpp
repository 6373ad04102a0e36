/*
 * Connects the month pad to a screen: CalendarPadBox paints the steps into an image and reports
 * the mouse, and CalendarPicker passes these events to its CalendarPad state and paints what comes
 * back. An opener button stores its target, shows the pad and starts it at the clock's current
 * date. A pick is written to the box that the target rule returns for the stored target, after
 * which the pad is hidden. Both objects are children of the screen and are destroyed with it.
 */
#include "widgets/CalendarPicker.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "core/RocDate.h"
#include "widgets/VbColor.h"

namespace tovak::widgets {

namespace {
// The pad is drawn at 96 dots an inch, so point sizes map to the same pixels on every
// workstation.
constexpr int kDotsPerMeter = 3780;

QFont padFont(const QFont& face, int pointSize, bool bold) {
  QFont f = face;
  f.setPointSize(pointSize);
  f.setBold(bold);
  return f;
}
}  // namespace

// The widget has the same fixed size as the image, so mouse positions serve directly as pad
// pixels. Mouse tracking is needed for the hover outline, since Qt otherwise sends moves only
// while a button is held.
CalendarPadBox::CalendarPadBox(QWidget* screen) : QWidget(screen), image_(PadWidth, PadHeight, QImage::Format_RGB32) {
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
  image_.fill(PadBackColor);
  setMouseTracking(true);
  setFixedSize(PadWidth, PadHeight);
  hide();
}

// Measured against the image, not the screen, and with the same 8-point plain font as the day
// numbers, so that the hit rows fit the painted text.
double CalendarPadBox::digitHeight() const { return QFontMetricsF(padFont(font(), 8, false), &image_).height(); }

void CalendarPadBox::paintOps(const std::vector<PadOp>& ops) {
  QPainter p(&image_);
  for (const PadOp& op : ops) {
    switch (op.kind) {
      case PadOp::Clear:
        image_.fill(vbColor(op.color));
        break;
      case PadOp::FillBox: {
        // A box of pen width w grows by w - 1 pixels downwards and to the right, so
        // a two-pixel rule is two rows thick.
        const int grow = op.penWidth - 1;
        p.fillRect(QRect(QPoint(op.x1, op.y1), QPoint(op.x2 + grow, op.y2 + grow)), vbColor(op.color));
        break;
      }
      case PadOp::OutlineBox:
        p.setPen(QPen(vbColor(op.color), 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline from drawRect reaches x + width, so the plain difference already
        // includes the corner (x2, y2).
        p.drawRect(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
        break;
      case PadOp::Text: {
        const QFont f = padFont(font(), op.pointSize, op.bold);
        p.setFont(f);
        p.setPen(vbColor(op.color));
        const QFontMetricsF fm(f, &image_);
        double x = op.left;
        // Centres the text: one 10 pixels wide in a span of 28 moves right by 9.
        if (op.spanWidth >= 0) x += (op.spanWidth - fm.horizontalAdvance(op.text)) / 2;
        // drawText expects the baseline, so the ascent is added to turn the top edge into one.
        p.drawText(QPointF(x, op.top + fm.ascent()), op.text);
        break;
      }
    }
  }
  p.end();
  update();
}

void CalendarPadBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void CalendarPadBox::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->position().x(), e->position().y()); }

// Assigned on each press, so pressing another button while the left one is down cancels the
// pending click.
void CalendarPadBox::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

// A click needs a left press and a left release inside the pad; dragging out before the release
// abandons it.
void CalendarPadBox::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->pos());
  pressed_ = false;
  if (click) emit clicked();
}

CalendarPicker::CalendarPicker(QWidget* screen, const QString& padName)
    : QObject(screen), clock_([] { return QDateTime::currentDateTime(); }) {
  auto* pad = new CalendarPadBox(screen);
  pad->setObjectName(padName);
  usePad(pad);
}

// Returning early for the same pad avoids a second set of connections, which would handle each
// click twice. A replaced pad is disconnected but not deleted.
void CalendarPicker::usePad(CalendarPadBox* pad) {
  if (pad == pad_) return;
  if (pad_) disconnect(pad_, nullptr, this, nullptr);
  pad_ = pad;
  connect(pad_, &CalendarPadBox::mouseMoved, this, &CalendarPicker::PAD_MouseMove);
  connect(pad_, &CalendarPadBox::clicked, this, &CalendarPicker::PAD_Click);
}

void CalendarPicker::addOpener(QAbstractButton* button, int target, QPoint pos) {
  // A calendar button designed with a picture only shows the caption of the others.
  if (button->text().isEmpty() && button->icon().isNull()) button->setText(QStringLiteral("..."));
  connect(button, &QAbstractButton::clicked, this, [this, target, pos] { opener(target, pos); });
}

// The guarded pointer turns null when the box is destroyed, and write then skips it.
void CalendarPicker::setTargetBox(QLineEdit* box) {
  QPointer<QLineEdit> guarded(box);
  targetRule_ = [guarded](int) { return guarded.data(); };
}

void CalendarPicker::setTargetRule(std::function<QLineEdit*(int)> rule) { targetRule_ = std::move(rule); }

void CalendarPicker::prepareDateBox(QLineEdit* box) {
  box->setEnabled(false);
  box->setToolTip(QStringLiteral("請點選右邊日曆"));
}

void CalendarPicker::opener(int target, QPoint pos) {
  state_.CalendarTarget = static_cast<std::int16_t>(target);
  pad_->show();
  pad_->raise();
  Init_Class(pad_, pos.x(), pos.y());
}

// The clock is read at each opening, so the pad starts at the current date and not at the last
// pick.
void CalendarPicker::Init_Class(CalendarPadBox* Draw_Picture, int X, int Y) {
  usePad(Draw_Picture);
  pad_->move(X, Y);
  state_.open(clock_());
  DrawMonthCalendar();
}

void CalendarPicker::DrawMonthCalendar() { pad_->paintOps(state_.drawMonth(pad_->digitHeight())); }

void CalendarPicker::PAD_MouseMove(double X, double Y) { pad_->paintOps(state_.mouseMove(X, Y)); }

// A click on no region ends here without a redraw or follow-up. A month step keeps the pad open
// and still runs the follow-up, so that callback cannot take a call to mean that a date was
// written.
void CalendarPicker::PAD_Click() {
  const PadClickResult r = state_.click(clock_().date(), todayRule_);
  if (r.action == PadClickResult::Nothing) return;
  if (r.action == PadClickResult::Picked) {
    write(r.written);
    pad_->hide();
  }
  DrawMonthCalendar();
  if (followUp_) followUp_();
}

// The two boxes are independent: the period box is filled even when the rule is unset or returns
// null.
void CalendarPicker::write(const QDate& date) {
  QLineEdit* box = targetRule_ ? targetRule_(state_.CalendarTarget) : nullptr;
  if (box) box->setText(RocDate(date));
  if (periodBox_) periodBox_->setText(DrawPeriod(date));
}

}  // namespace tovak::widgets
