/*
 * Asks for user name and password and closes as accepted only when login succeeds. The constructor
 * builds the screen and then applies the settings to the login state; the first show or activation
 * runs the schema upgrade, ahead of a click on 登入. A failed attempt shows its error and leaves the
 * dialog open for another try. Settings, login state and share limits live in the shared context,
 * which must outlive the dialog.
 */
#include "app/ui/frm登入.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/AppContext.h"
#include "app/ShareLimits.h"
#include "app/Login.h"
#include "db/SchemaUpgrade.h"
#include "widgets/ColumnLimit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {
using widgets::px;
using widgets::twipsRect;

namespace {
QPixmap productPicture(int side) {
  QPixmap pm(side, side);
  // A new pixmap has undefined content, so the fill has to come before the drawing.
  pm.fill(QColor(0, 64, 128));
  QPainter p(&pm);
  p.setPen(Qt::white);
  QFont f = p.font();
  // The letter scales with the picture: a side of 67 gives a letter of 33 pixels.
  f.setPixelSize(side / 2);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("T"));
  return pm;
}
}  // namespace

frm登入::frm登入(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frm登入"));
  // No telephone set: no empty brackets after the product.
  const QString telephone = ctx_.settings.SupportTelephone.trimmed();
  setWindowTitle(telephone.isEmpty() ? QStringLiteral("TOVAK3.0") : QStringLiteral("TOVAK3.0(TEL:%1)").arg(telephone));
  setFixedSize(widgets::twipsSize(5505, 2565));
  // CustomizeWindowHint with the title hint but no close hint gives a title bar without a close
  // button.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(twipsRect(120, 120, 1005, 1005));
  Image1->setPixmap(productPicture(px(1005)));
  Image1->setScaledContents(true);

  Label3 = new QLabel(QStringLiteral("初始帳號:admin"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(twipsRect(1440, 120, 3000, 300));
  Label3->setStyleSheet(QStringLiteral("color: rgb(128,128,128);"));

  Label1[0] = new QLabel(QStringLiteral("帳號:"), this);
  Label1[0]->setGeometry(twipsRect(1440, 480, 800, 360));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twipsRect(2280, 480, 2900, 360));
  widgets::limitToColumn(Text1, QStringLiteral("帳號管理"), QStringLiteral("帳號"));

  Label1[1] = new QLabel(QStringLiteral("密碼:"), this);
  Label1[1]->setGeometry(twipsRect(1440, 960, 800, 360));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setEchoMode(QLineEdit::Password);
  Text2->setGeometry(twipsRect(2280, 960, 2900, 360));

  Command1 = new QPushButton(QStringLiteral("登入"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twipsRect(2280, 1560, 1300, 480));
  Command1->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224);"));
  // Enter in either text box presses this button; 離開 gives up auto-default so that it does not
  // take Enter over.
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  Command2 = new QPushButton(QStringLiteral("離開"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twipsRect(3880, 1560, 1300, 480));
  Command2->setAutoDefault(false);

  connect(Command1, &QPushButton::clicked, this, &frm登入::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &frm登入::Command2_Click);
  Form_Load();
}

void frm登入::Form_Load() { applyLoginScreenLoad(ctx_.settings, ctx_.login); }

void frm登入::Form_Activate() {
  // Shown and activated (again after each box of a login attempt): the upgrade runs once.
  if (upgraded_) return;
  // Set before the upgrade starts, so an activation that arrives while it is still running does
  // not start it a second time.
  upgraded_ = true;
  db::upgradeAtLogin(*ctx_.main);
}

bool frm登入::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Form_Activate();
  return QDialog::event(e);
}

void frm登入::Command1_Click() {
  // Handed to login for the case that a new password is needed. nullopt means that one of the two
  // prompts was cancelled; two filled-in texts are returned without being compared here.
  const auto askNewPassword = [this]() -> std::optional<NewPasswordEntry> {
    const auto first = widgets::askText(this, NewPasswordPrompt, NewPasswordTitle, true);
    if (!first) return std::nullopt;
    if (first->isEmpty()) return NewPasswordEntry{};  // refused at once: no second prompt
    const auto second = widgets::askText(this, NewPasswordAgainPrompt, NewPasswordTitle, true);
    if (!second) return std::nullopt;
    return NewPasswordEntry{*first, *second};
  };
  const Status s =
      login(*ctx_.main, *ctx_.station, ctx_.settings, ctx_.login, Text1->text(), Text2->text(), askNewPassword);
  if (!s) {
    widgets::showError(this, s.error());
    return;
  }
  // The limits are read before accept, so that code waiting for the accepted dialog finds them in
  // the context.
  readShareLimits(*ctx_.main, ctx_.SameNumberLimit, ctx_.PairLimit);
  accept();
}

void frm登入::Command2_Click() { reject(); }

}  // namespace tovak::app::ui
