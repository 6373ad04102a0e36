#pragma once
#include <QDialog>

class QPushButton;
class QTextEdit;

namespace tovak::app::ui {

// The release notes.
class frm修改記錄 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use member pointers.
 public:
  explicit frm修改記錄(QWidget* parent = nullptr);

  QTextEdit* RichTextBox1;
  QPushButton* Command6;
};

}  // namespace tovak::app::ui
