#pragma once

namespace tovak {

// The icon of a message box. Logic names it with the message it returns, so the screen
// shows each message the way it was meant.
enum class Icon { None, Information, Exclamation, Question, Stop };

}  // namespace tovak
