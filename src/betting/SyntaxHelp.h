#pragma once
#include <QString>
#include <QStringList>

namespace tovak::betting {

inline constexpr int EntryTabCount = 7;
inline constexpr int SyntaxHelpFontPoints = 12;

// The help lines of entry tab 0..6.
const QStringList& syntaxHelpLines(int tab);
// The help box text: every line followed by CR LF, the last one too.
QString syntaxHelpText(int tab);

}  // namespace tovak::betting
