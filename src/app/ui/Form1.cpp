#include "app/ui/Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/MoneyRescale.h"
#include "core/ProgressPace.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

Form1::Form1(db::Database& main, QWidget* parent) : QWidget(parent, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(widgets::twipsSize(6000, 5400));
  for (const RescaleButton& b : rescaleButtons()) {
    auto* button = new QPushButton(b.caption, this);
    button->setObjectName(QStringLiteral("Command%1").arg(b.index));
    const int i = b.index - 1;
    button->setGeometry(twipsRect(240 + (i % 3) * 1900, 240 + (i / 3) * 600, 1800, 480));
    button->setEnabled(b.enabled);
    connect(button, &QPushButton::clicked, this, [this, index = b.index] { CommandClick(index); });
    Command[b.index] = button;
  }
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(twipsRect(240, 3480, 4200, 360));
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  Label1 = new QLabel(QStringLiteral("0/0"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(twipsRect(4560, 3480, 1300, 360));
}

void Form1::closeEvent(QCloseEvent* e) {
  if (running_) {
    e->ignore();  // the run finishes first
    return;
  }
  QWidget::closeEvent(e);
}

void Form1::CommandClick(int index) {
  // The message loop runs once per row; a second press must not start another run.
  if (running_) return;
  running_ = true;
  std::array<bool, 14> wasEnabled{};
  for (int i = 1; i <= 13; ++i) {
    wasEnabled[i] = Command[i]->isEnabled();
    Command[i]->setEnabled(false);
  }
  ProgressPace pace;
  auto done = rescaleTable(main_, index, [this, &pace](int row, int total) {
    if (!pace.due(row, total)) return;
    // Paint the progress, but take no input: nothing else may write on this connection
    // while its transaction is open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ProgressBar1->setRange(0, total);
    ProgressBar1->setValue(row);
    Label1->setText(QStringLiteral("%1/%2").arg(row).arg(total));
  });
  for (int i = 1; i <= 13; ++i) Command[i]->setEnabled(wasEnabled[i]);
  running_ = false;
  // Every row was changed or none was: a failure leaves the table as it was.
  if (!done) widgets::showError(this, done.error());
}

}  // namespace tovak::app::ui
