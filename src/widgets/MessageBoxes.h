#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "core/Ask.h"
#include "core/Result.h"

class QWidget;

namespace tovak::widgets {

// Message boxes with the system's captions. Each records what it showed, so that
// screen tests can read the last message without a running event loop.
struct ShownMessage {
  QString text;
  QString caption;
};

void showMessage(QWidget* parent, const QString& text, const QString& caption,
                 bool information = false);
void showError(QWidget* parent, const Error& error);
bool askYesNo(QWidget* parent, const QString& text, const QString& caption);
Ask askWith(QWidget* parent);
// A text input box; nullopt when cancelled.
std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& title,
                               bool masked = false);

// Test support: when set, boxes are not shown; messages are recorded and questions
// answered from these.
struct MessageBoxTestMode {
  bool enabled = false;
  std::vector<ShownMessage> shown;
  bool answerYes = true;
  std::optional<QString> textAnswer;
};
MessageBoxTestMode& messageBoxTestMode();

}  // namespace tovak::widgets
