#pragma once
#include <QString>
#include <QStringList>

namespace tovak::widgets {

// A proposed file name made of texts (dates, customer names, games), each made safe for
// a file name, joined by "_" and given the extension ("BMP", "xlsx").
QString proposedFileName(const QStringList& parts, const QString& extension);

}  // namespace tovak::widgets
