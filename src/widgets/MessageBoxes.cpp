#include "widgets/MessageBoxes.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tovak::widgets {

MessageBoxTestMode& messageBoxTestMode() {
  static MessageBoxTestMode mode;
  return mode;
}

void showMessage(QWidget* parent, const QString& text, const QString& caption, bool information) {
  auto& t = messageBoxTestMode();
  if (t.enabled) {
    t.shown.push_back({text, caption});
    return;
  }
  QMessageBox box(information ? QMessageBox::Information : QMessageBox::NoIcon, caption, text,
                  QMessageBox::Ok, parent);
  box.exec();
}

void showError(QWidget* parent, const Error& error) {
  showMessage(parent, error.message, error.caption);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& caption) {
  auto& t = messageBoxTestMode();
  if (t.enabled) {
    t.shown.push_back({text, caption});
    return t.answerYes;
  }
  return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

Ask askWith(QWidget* parent) {
  return [parent](const QString& text, const QString& caption) {
    return askYesNo(parent, text, caption);
  };
}

std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& title,
                               bool masked) {
  auto& t = messageBoxTestMode();
  if (t.enabled) {
    t.shown.push_back({prompt, title});
    return t.textAnswer;
  }
  bool ok = false;
  const QString text = QInputDialog::getText(parent, title, prompt,
                                             masked ? QLineEdit::Password : QLineEdit::Normal,
                                             QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace tovak::widgets
