#pragma once
#include <QString>

namespace tovak {

// A piece of a file name made from stored or typed text: path separators, "..",
// control characters and characters no file system takes are replaced by "_".
QString safeFileNamePart(const QString& text);

}  // namespace tovak
