#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace tovak::test {

// Keeps a copy of a PDF a test looks at, for a person to read, only when
// TOVAK_SCREENSHOT_DIR names a folder.
inline void keepPdf(const QString& path) {
  const QString dir = qEnvironmentVariable("TOVAK_SCREENSHOT_DIR");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (dir.isEmpty() || !test) return;
  const QString name =
      QStringLiteral("%1.%2-%3")
          .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()), QFileInfo(path).fileName())
          .replace(QLatin1Char('/'), QLatin1Char('_'));
  const QString target = QDir(dir).filePath(name);
  QFile::remove(target);
  QFile::copy(path, target);
}

// Page count and first page size (points) of a PDF file, read with pdfinfo.
inline QString pdfInfo(const QString& path) {
  keepPdf(path);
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
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(pdfInfo(path));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// A word of a PDF as pdftotext -bbox places it: sheet (from 1) and box in points.
struct PdfWord {
  QString text;
  int sheet = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double height() const { return yMax - yMin; }
};

inline std::vector<PdfWord> pdfWords(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  p.waitForFinished();
  std::vector<PdfWord> words;
  QXmlStreamReader xml(p.readAllStandardOutput());
  int sheet = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) ++sheet;
    if (xml.name() != QLatin1String("word")) continue;
    const auto a = xml.attributes();
    PdfWord w;
    w.sheet = sheet;
    w.xMin = a.value(QLatin1String("xMin")).toDouble();
    w.yMin = a.value(QLatin1String("yMin")).toDouble();
    w.xMax = a.value(QLatin1String("xMax")).toDouble();
    w.yMax = a.value(QLatin1String("yMax")).toDouble();
    w.text = xml.readElementText();
    words.push_back(w);
  }
  return words;
}

inline const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
  for (const PdfWord& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// One sheet of a PDF (from 1) as pdftoppm draws it, at dpi dots an inch.
inline QImage pdfSheetImage(const QString& path, int sheet, int dpi = 72) {
  const QString prefix = path + QStringLiteral(".sheet");
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                 QString::number(sheet), QStringLiteral("-l"), QString::number(sheet),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), path, prefix});
  const QImage image(prefix + QStringLiteral(".png"));
  QFile::remove(prefix + QStringLiteral(".png"));
  return image;
}

}  // namespace tovak::test
