/*
 * Shows the stored station character and saves the one typed in its place. The constructor loads
 * it from the workstation's database; the button, or Esc, writes it back and then updates the copy
 * held by the login. The dialog accepts only after a successful store.
 */
#include "app/ui/FRM電腦編號.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/StationCode.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

FRM電腦編號::FRM電腦編號(db::Database& station, QString& stationCode, QWidget* parent)
    : QDialog(parent), station_(station), stationCode_(stationCode) {
  setObjectName(QStringLiteral("FRM電腦編號"));
  setWindowTitle(QStringLiteral("電腦編號設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(widgets::twipsSize(4575, 1170));

  Label1 = new QLabel(QStringLiteral("分機號碼:"), this);
  Label1->setGeometry(twipsRect(120, 240, 1000, 300));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twipsRect(1140, 200, 600, 360));
  Label2 = new QLabel(QStringLiteral("(1~9,A~Z)"), this);
  Label2->setGeometry(twipsRect(1860, 240, 1100, 300));
  Command1 = new QPushButton(QStringLiteral("確定(&Y)"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twipsRect(3120, 180, 1200, 420));
  // Keeps Enter in the text field from pressing the button, which a dialog's auto-default button
  // would allow.
  Command1->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, &FRM電腦編號::Command1_Click);

  // Form_Load
  auto code = loadStationCode(station_);
  if (code)
    Text1->setText(*code);
  else
    widgets::showError(this, code.error());
}

void FRM電腦編號::keyPressEvent(QKeyEvent* e) {
  // 確定 is the cancel button: Esc presses it. The close box stores nothing.
  if (e->key() == Qt::Key_Escape) {
    // Handled here because QDialog would reject on Esc and nothing would be stored. A failed store
    // leaves the dialog open, as with a mouse click.
    Command1->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The database comes first: on failure the login keeps its old character and the typed text stays
// for another try. The text is handed to storeStationCode exactly as typed.
void FRM電腦編號::Command1_Click() {
  const QString code = Text1->text();
  if (auto s = storeStationCode(station_, code); !s) {
    widgets::showError(this, s.error());
    return;
  }
  stationCode_ = code;
  accept();
}

}  // namespace tovak::app::ui
