/*
 * Edits the stored amounts of one posted bet. The constructor fills the boxes from the loaded view
 * and opens only the kinds the bet has. Typing in a box flags that kind in changed_, tallies its
 * label again and enables 儲存. A save hands the boxes and flags to SaveBetChange, and success
 * clears both. The enabled state of Command1 doubles as the unsaved mark that reject() reads, so
 * it must change together with changed_.
 */
#include "betting/ui/frm下注修改.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/Controls.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::betting::ui {

using widgets::twipsRect;

namespace {
const QColor Grey(224, 224, 224), LightCyan(192, 255, 255);

void paint(QLineEdit* e, const QColor& c) {
  QPalette p = e->palette();
  p.setColor(QPalette::Base, c);
  e->setPalette(p);
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name, QRect r, const QString& text) {
  auto* e = widgets::box(parent, QString::fromUtf8(name), r, true);
  e->setText(text);
  paint(e, Grey);
  return e;
}
}  // namespace

frm下注修改::frm下注修改(db::Database& main, const LoginState& login, const BetChangeView& view, int maxBall,
                         QWidget* parent)
    : QDialog(parent), main_(main), login_(login), view_(view), maxBall_(maxBall) {
  setObjectName(QStringLiteral("frm下注修改"));
  setWindowTitle(QStringLiteral("下注修改"));
  setFixedSize(widgets::twipsSize(7800, 5400));
  // CustomizeWindowHint with only the title hint leaves the title bar without a close button; Esc
  // and 離開 both end in reject().
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  static const char* const captions[] = {"下注資料", "客戶編號", "客戶姓名", "修改編號"};
  for (int i = 0; i < 4; ++i)
    (new QLabel(QString::fromUtf8(captions[i]), this))->setGeometry(twipsRect(120, 120 + i * 480, 1000, 360));
  Text5 = readOnlyBox(this, "Text5", twipsRect(1200, 120, 6360, 360), view_.shownText);
  Text12 = readOnlyBox(this, "Text12", twipsRect(1200, 600, 2400, 360), view_.row.code);
  Text13 = readOnlyBox(this, "Text13", twipsRect(1200, 1080, 2400, 360), view_.row.name);
  Text14 = readOnlyBox(this, "Text14", twipsRect(1200, 1560, 2400, 360), view_.row.serial);

  for (int k = 0; k < StoredKindCount; ++k) {
    // Five kinds to a column: k = 4 sits at left 120, top 4080, and k = 5 would start the right
    // column at 3960, top 2160 again.
    const int left = k < 5 ? 120 : 3960, top = 2160 + (k % 5) * 480;
    (new QLabel(QString::fromUtf8(StoredKinds[static_cast<size_t>(k)].caption), this))
        ->setGeometry(twipsRect(left, top, 900, 360));
    Text1[k] = new QLineEdit(view_.boxes[static_cast<size_t>(k)], this);
    Text1[k]->setObjectName(QStringLiteral("Text1"));
    Text1[k]->setGeometry(twipsRect(left + 960, top, 1200, 360));
    Label2[k] = new QLabel(view_.labels[static_cast<size_t>(k)], this);
    Label2[k]->setGeometry(twipsRect(left + 2220, top, 1400, 360));
    // Only the kinds the bet has can be changed.
    Text1[k]->setEnabled(view_.enabled[static_cast<size_t>(k)]);
    paint(Text1[k], view_.enabled[static_cast<size_t>(k)] ? LightCyan : palette().color(QPalette::Button));
    // textEdited fires for typing only, so a setText from code would neither flag the kind nor
    // enable 儲存.
    connect(Text1[k], &QLineEdit::textEdited, this, [this, k] { Text1_Change(k); });
  }
  Label3 = new QLabel(QStringLiteral("修改後,按兌獎金額會正確"), this);
  Label3->setGeometry(twipsRect(120, 4680, 3600, 360));
  Label3->setStyleSheet(QStringLiteral("color: red;"));
  Command1 = new QPushButton(QStringLiteral("儲存(&S)"), this);
  Command1->setGeometry(twipsRect(4200, 4560, 1500, 600));
  Command1->setDefault(true);
  Command1->setEnabled(false);
  Command8 = new QPushButton(QStringLiteral("離開(&X)"), this);
  Command8->setGeometry(twipsRect(6000, 4560, 1500, 600));
  // Without this, 離開 would become the default button on getting the focus, and Enter would leave
  // instead of save.
  Command8->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
}

void frm下注修改::Text1_Change(int k) {
  changed_[static_cast<size_t>(k)] = true;
  // An empty result keeps the old label. The kind counts as changed either way, even when the old
  // amount is typed back.
  if (auto label = retallyLabel(k, view_.row, Text1[k]->text(), maxBall_)) Label2[k]->setText(*label);
  Command1->setEnabled(true);
}

void frm下注修改::Command1_Click() {
  BetChangeEdit edit{view_.enabled, {}, changed_};
  // The boxes of disabled kinds are copied too; the enabled and changed flags travel along to tell
  // them apart.
  for (size_t k = 0; k < StoredKindCount; ++k) edit.boxes[k] = Text1[k]->text();
  BetChangeContext c{main_, login_, {}};
  if (Status s = SaveBetChange(c, view_.row.serial, edit, maxBall_); !s) {
    // The flags and the button stay as they are after a failure, so the save can be repeated and
    // leaving still asks.
    widgets::showError(this, s.error());
    return;
  }
  changed_ = {};
  Command1->setEnabled(false);
}

void frm下注修改::Command8_Click() { reject(); }

void frm下注修改::reject() {
  if (Command1->isEnabled() && !widgets::askYesNo(this, QStringLiteral("尚未儲存確定要離開?"), QStringLiteral("訊息")))
    return;
  QDialog::reject();
}

}  // namespace tovak::betting::ui
