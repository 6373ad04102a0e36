#pragma once

class QApplication;

namespace tovak::widgets {

// The screens were laid out for a 9-point Ming face; the screens' font, the Qt translations
// of the standard dialogs and the default locale are chosen here, once, at start-up.
inline constexpr const char* FormFontFamily = "AR PL UMing TW";
inline constexpr double FormFontPoints = 9;
// Pixels a push button keeps clear of its caption at each side.
inline constexpr int ButtonTextInset = 2;

void applyScreenLook(QApplication& application);

}  // namespace tovak::widgets
