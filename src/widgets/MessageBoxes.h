#pragma once
#include <QObject>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

#include "core/Ask.h"
#include "core/MessageIcon.h"
#include "core/Result.h"

class QWidget;

namespace tovak::widgets {

using tovak::Icon;

// Message boxes with the system's captions and icons. A box whose parent has a
// MessageRecorder in its ancestry is recorded and answered by it instead of shown.
void showMessage(QWidget* parent, const QString& text, const QString& caption, Icon icon = Icon::None);
// The error's message, caption and icon; a lost database connection once a command.
void showError(QWidget* parent, const Error& error);
// A Yes/No box with the question icon.
bool askYesNo(QWidget* parent, const QString& text, const QString& caption);
// Before a close, a move, a game switch or a reload drops edits not yet stored: true when
// nothing is pending or the operator agrees to drop them. The question names the button that
// stores them.
bool mayDropEdits(QWidget* screen, bool pending, const QString& store = QStringLiteral("更新"));
// An OK/Cancel box without an icon; true on OK.
bool askOkCancel(QWidget* parent, const QString& text, const QString& caption);
Ask askWith(QWidget* parent);
// A text input box; nullopt when cancelled.
std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& title, bool masked = false);

struct ShownMessage {
  QString text;
  QString caption;
  Icon icon = Icon::None;
};

// Test support: made a child of a screen (`MessageRecorder rec(&screen);`), it takes every
// box shown by that screen or anything below it. Questions take the queued answers first,
// then answerYes / textAnswer.
class MessageRecorder : public QObject {
  Q_OBJECT
 public:
  explicit MessageRecorder(QObject* screen);

  std::vector<ShownMessage> shown;
  bool answerYes = true;
  std::deque<bool> yesAnswers;
  std::optional<QString> textAnswer;  // nullopt: the input box is cancelled
  std::deque<std::optional<QString>> textAnswers;

  QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
  QString lastCaption() const { return shown.empty() ? QString() : shown.back().caption; }

  // The recorder in obj's ancestry (obj included), or null.
  static MessageRecorder* of(const QObject* obj);
  bool nextYes();
  std::optional<QString> nextText();
};

}  // namespace tovak::widgets
