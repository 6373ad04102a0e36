/*
 * Puts messages and questions to the operator in modal boxes, or hands them to a recorder. The
 * parent's ancestry is searched for a MessageRecorder first; if one is found, the text is stored
 * there and any answer comes from it, so no box opens. Otherwise messages and button questions go
 * through execBox and text input through QInputDialog. A lost connection is held back in showError
 * after its first report, until the next command.
 */
#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

#include "core/NextCommand.h"

namespace tovak::widgets {

namespace {
QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Stop:
      return QMessageBox::Critical;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The Ming face draws "_" a pixel under its line, where a box cuts its text off, and a file
// name would read with spaces: lines a fifth taller keep it in sight. The text is shown as
// it is (spaces, line breaks, "<" and "&" too).
int execBox(QMessageBox::Icon icon, const QString& caption, const QString& text, QMessageBox::StandardButtons buttons,
            QWidget* parent) {
  // Escaping comes first: done after the replacement, it would turn the inserted break tags into
  // visible text.
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  QMessageBox box(icon, caption, QString(), buttons, parent);
  box.setTextFormat(Qt::RichText);
  box.setText(QStringLiteral("<p style=\"white-space:pre-wrap; line-height:120%\">") + html + QStringLiteral("</p>"));
  const CommandBox open;
  return box.exec();
}
}  // namespace

MessageRecorder::MessageRecorder(QObject* screen) : QObject(screen) {}

// Climbs from obj to the root and looks only at direct children on each level, so the nearest
// recorder wins and one below a sibling screen is not picked up.
MessageRecorder* MessageRecorder::of(const QObject* obj) {
  for (; obj; obj = obj->parent())
    if (auto* r = obj->findChild<MessageRecorder*>(QString(), Qt::FindDirectChildrenOnly)) return r;
  return nullptr;
}

// Yes/No and OK/Cancel questions draw on the same queue, so the answers must be queued in the
// order in which both kinds are asked.
bool MessageRecorder::nextYes() {
  if (yesAnswers.empty()) return answerYes;
  const bool yes = yesAnswers.front();
  yesAnswers.pop_front();
  return yes;
}

// A queued nullopt is a cancelled box, which differs from an empty queue, where textAnswer
// decides.
std::optional<QString> MessageRecorder::nextText() {
  if (textAnswers.empty()) return textAnswer;
  std::optional<QString> text;
  text.swap(textAnswers.front());
  textAnswers.pop_front();
  return text;
}

void showMessage(QWidget* parent, const QString& text, const QString& caption, Icon icon) {
  if (auto* r = MessageRecorder::of(parent)) {
    r->shown.push_back({text, caption, icon});
    return;
  }
  execBox(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
}

void showError(QWidget* parent, const Error& error) {
  if (error.connectionLost) {
    // Every step of a command meets the same lost connection: the operator hears it once.
    static bool told = false;
    if (told) return;
    // Set before the box opens, since its event loop can bring further lost-connection errors here
    // while it is still on screen.
    told = true;
    showMessage(parent, error.message, error.caption, error.icon);
    atNextCommand(QCoreApplication::instance(), [] { told = false; });
    return;
  }
  showMessage(parent, error.message, error.caption, error.icon);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& caption) {
  if (auto* r = MessageRecorder::of(parent)) {
    r->shown.push_back({text, caption, Icon::Question});
    return r->nextYes();
  }
  return execBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}

bool mayDropEdits(QWidget* screen, bool pending, const QString& store) {
  return !pending || askYesNo(screen, QStringLiteral("尚有修改未按「%1」存入,確定放棄這些修改?").arg(store),
                              QStringLiteral("確認"));
}

bool askOkCancel(QWidget* parent, const QString& text, const QString& caption) {
  if (auto* r = MessageRecorder::of(parent)) {
    r->shown.push_back({text, caption, Icon::None});
    return r->nextYes();
  }
  return execBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent) == QMessageBox::Ok;
}

// The returned function keeps the bare pointer, so parent must outlive it.
Ask askWith(QWidget* parent) {
  return [parent](const QString& text, const QString& caption) { return askYesNo(parent, text, caption); };
}

std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& title, bool masked) {
  if (auto* r = MessageRecorder::of(parent)) {
    r->shown.push_back({prompt, title, Icon::None});
    return r->nextText();
  }
  bool ok = false;
  const CommandBox open;
  const QString text =
      QInputDialog::getText(parent, title, prompt, masked ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
  // ok tells a cancelled box from an empty text that was accepted; getText returns an empty string
  // for both.
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace tovak::widgets
