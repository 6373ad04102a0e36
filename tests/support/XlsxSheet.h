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
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
  p.waitForFinished();
  return p.readAllStandardOutput();
}

// Reads the first sheet of an .xlsx: cell reference ("B2") to text (a number cell's value
// as written), the references of the cells that hold numbers with their number formats
// ("General" where none is set), the solid fill of each cell that has one, empty cells too
// (its RGB as "FF0000"), and the merged ranges.
struct Sheet {
  QMap<QString, QString> cells;
  QMap<QString, QString> numberFormats;
  QMap<QString, QString> fills;
  QStringList merges;
  bool isNumber(const QString& ref) const { return numberFormats.contains(ref); }
};

// The number format and the solid fill colour ("" for none) of each cell style of a workbook,
// by the style's index.
struct CellStyles {
  QStringList formats, fills;
};
inline CellStyles cellStyles(const QString& path) {
  QMap<int, QString> custom;
  QStringList fills;
  CellStyles styles;
  QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/styles.xml")));
  bool inCellXfs = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inCellXfs = false;
    if (!x.isStartElement()) continue;
    const auto a = x.attributes();
    if (x.name() == QLatin1String("numFmt")) {
      custom[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
    } else if (x.name() == QLatin1String("fill")) {
      fills << QString();
    } else if (x.name() == QLatin1String("fgColor") && !fills.isEmpty()) {
      fills.back() = a.value(QLatin1String("rgb")).toString().right(6);
    } else if (x.name() == QLatin1String("cellXfs")) {
      inCellXfs = true;
    } else if (inCellXfs && x.name() == QLatin1String("xf")) {
      const int id = a.value(QLatin1String("numFmtId")).toInt();
      // The built-in formats the exports use.
      const QMap<int, QString> builtIn{{0, QStringLiteral("General")},
                                       {1, QStringLiteral("0")},
                                       {2, QStringLiteral("0.00")},
                                       {3, QStringLiteral("#,##0")},
                                       {4, QStringLiteral("#,##0.00")}};
      styles.formats << custom.value(id, builtIn.value(id, QString::number(id)));
      styles.fills << fills.value(a.value(QLatin1String("fillId")).toInt());
    }
  }
  return styles;
}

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
      cur += ss.readElementText();
    } else if (ss.isEndElement() && ss.name() == QLatin1String("si")) {
      inSi = false;
      shared << cur;
    }
  }
  Sheet sheet;
  const CellStyles styles = cellStyles(path);
  QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
  QString ref, type;
  int style = 0;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.name() == QLatin1String("c")) {
      ref = x.attributes().value(QLatin1String("r")).toString();
      type = x.attributes().value(QLatin1String("t")).toString();
      style = x.attributes().value(QLatin1String("s")).toInt();
      if (!styles.fills.value(style).isEmpty()) sheet.fills[ref] = styles.fills.value(style);
    } else if (x.name() == QLatin1String("v")) {
      const QString v = x.readElementText();
      sheet.cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
      if (type.isEmpty() || type == QLatin1String("n"))
        sheet.numberFormats[ref] = styles.formats.value(style, QStringLiteral("General"));
    } else if (x.name() == QLatin1String("mergeCell")) {
      sheet.merges << x.attributes().value(QLatin1String("ref")).toString();
    }
  }
  return sheet;
}

inline QString cellRef(int row, int col) {
  return QChar(QLatin1Char(static_cast<char>('A' + col))) + QString::number(row + 1);
}

}  // namespace tovak::test
