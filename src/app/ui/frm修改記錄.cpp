/*
 * Builds a fixed-size dialog that shows the release notes in a read-only box. The text is put
 * together once, in the constructor, so an open dialog does not follow later changes to the notes.
 */
#include "app/ui/frm修改記錄.h"

#include <QPushButton>
#include <QTextEdit>

#include "app/UpdateDownload.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

frm修改記錄::frm修改記錄(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm修改記錄"));
  setWindowTitle(QStringLiteral("修改記錄"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(widgets::twipsSize(12525, 7470));

  RichTextBox1 = new QTextEdit(this);
  RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
  RichTextBox1->setGeometry(twipsRect(120, 120, 11175, 7215));
  RichTextBox1->setReadOnly(true);
  QFont font(QStringLiteral("新細明體"));
  font.setPointSize(9);
  RichTextBox1->setFont(font);
  Command6 = new QPushButton(QStringLiteral("離開(&X)"), this);
  Command6->setObjectName(QStringLiteral("Command6"));
  Command6->setGeometry(twipsRect(11400, 6600, 1000, 720));
  connect(Command6, &QPushButton::clicked, this, &QDialog::reject);  // Esc too

  // Form_Load: each note followed by a line break.
  QString text;
  for (const QString& note : releaseNotes()) text += note + QLatin1Char('\n');
  // Set as plain text, so that angle brackets and the like in a note appear as written instead of
  // being read as markup.
  RichTextBox1->setPlainText(text);
}

}  // namespace tovak::app::ui
