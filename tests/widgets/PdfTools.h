#pragma once
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace tovak::test {

// Page count and first page size (points) of a PDF file, read with pdfinfo.
inline QString pdfInfo(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {path});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPageCount(const QString& path) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfInfo(path));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QSizeF pdfPageSize(const QString& path) {
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                     .match(pdfInfo(path));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace tovak::test
