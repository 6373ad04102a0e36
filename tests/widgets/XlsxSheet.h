/*
 * Extracts two XML members of an .xlsx with the external unzip program and parses them into cell
 * texts and merged ranges. The shared string table is read first, because worksheet cells refer to
 * it by index.
 */
#pragma once
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace tovak::test {

inline QByteArray unzipMember(const QString& zip, const QString& member) {
  QProcess p;
  // With -p the member's bytes go to standard output, so no temporary files are needed.
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
  p.waitForFinished();
  return p.readAllStandardOutput();
}

// Reads the first sheet of an .xlsx: cell reference ("B2") to text, and the merged ranges.
struct Sheet {
  QMap<QString, QString> cells;
  QStringList merges;
};

inline Sheet readSheet(const QString& path) {
  QStringList shared;
  QXmlStreamReader ss(unzipMember(path, QStringLiteral("xl/sharedStrings.xml")));
  QString cur;
  bool inSi = false;
  while (!ss.atEnd()) {
    ss.readNext();
    if (ss.isStartElement() && ss.name() == QLatin1String("si")) {
      inSi = true;
      cur.clear();
    } else if (ss.isStartElement() && ss.name() == QLatin1String("t") && inSi) {
      // Formatted text can split one entry into several runs; "Foo" and "bar" join as "Foobar",
      // keeping one list item per si.
      cur += ss.readElementText();
    } else if (ss.isEndElement() && ss.name() == QLatin1String("si")) {
      inSi = false;
      shared << cur;
    }
  }
  Sheet sheet;
  QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
  QString ref, type;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == QLatin1String("c")) {
      // Kept for the v element nested in this cell, which arrives in a later iteration.
      ref = x.attributes().value(QLatin1String("r")).toString();
      type = x.attributes().value(QLatin1String("t")).toString();
    } else if (x.name() == QLatin1String("v")) {
      const QString v = x.readElementText();
      // For type "s", v is a zero-based index, so 2 picks the third shared string; out of range
      // gives an empty string.
      sheet.cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
    } else if (x.name() == QLatin1String("mergeCell")) {
      sheet.merges << x.attributes().value(QLatin1String("ref")).toString();
    }
  }
  return sheet;
}

}  // namespace tovak::test
