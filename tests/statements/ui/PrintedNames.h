#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

#include <vector>

#include "../../widgets/PdfTools.h"

namespace tovak::test {

// Names a book really types, up to the 50 characters 姓名 holds: address-like, 13, 30 and 50
// characters long.
inline const QStringList LongNames{
    QStringLiteral("臺北市信義區王大明0123"),
    QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐"),
    QStringLiteral(
        "臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站")};

// The longest of them with another last character: where a page draws it apart from the
// longest, the name's end is drawn.
inline QString otherEnd(const QString& name) { return name.chopped(1) + QStringLiteral("處"); }

// Where two bitmaps of one page differ within band, in pixels: the ink one name puts on the
// page against another's. Empty where they are alike.
inline QRect differingInk(const QImage& a, const QImage& b, const QRect& band) {
  if (a.size() != b.size()) return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
  QRect ink;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  const QRect seen = band & x.rect();
  for (int r = seen.top(); r <= seen.bottom(); ++r) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
    for (int c = seen.left(); c <= seen.right(); ++c)
      if ((p[c] | 0xFF000000u) != (q[c] | 0xFF000000u)) ink |= QRect(c, r, 1, 1);
  }
  return ink;
}

// A long name's bitmap against the same page with a name of one character and with the long
// name's end changed: within the page's band that holds the name and what stands around it (the
// logo, the title, the boxes), all its ink lies in the room (pixels) the page gives it, and its
// last character is drawn there.
inline void expectNameInkInRoom(const QImage& longName, const QImage& shortName, const QImage& otherEnd,
                                const QRect& room, const QRect& band) {
  ASSERT_FALSE(longName.isNull());
  const QRect ink = differingInk(longName, shortName, band);
  EXPECT_TRUE(room.contains(ink)) << "name's ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                  << ink.height() << " outside " << room.x() << "," << room.y() << " " << room.width()
                                  << "x" << room.height();
  const QRect end = differingInk(longName, otherEnd, band);
  EXPECT_FALSE(end.isEmpty()) << "the name's end is not drawn";
  EXPECT_TRUE(room.contains(end)) << "the name's end at " << end.x() << "," << end.y();
}
// The 30-character name under the narrow amount profile, the 50-character one under the wide.
struct NameInProfile {
  QString name;
  bool wideDecimal = false;
};
inline const std::vector<NameInProfile> LongNamesInBothProfiles{{LongNames[1], false}, {LongNames[2], true}};

inline QString unified(const QString& s) { return s.normalized(QString::NormalizationForm_KC); }

// The words of a sheet that read as text, in order, however it was wrapped; empty where the
// text does not show whole there.
inline std::vector<PdfWord> wordsReading(const std::vector<PdfWord>& words, const QString& text, int sheet = 1) {
  const QString want = unified(text);
  for (size_t first = 0; first < words.size(); ++first) {
    if (words[first].sheet != sheet) continue;
    std::vector<PdfWord> found;
    int at = 0;
    for (size_t i = first; i < words.size() && at < want.size(); ++i) {
      const QString w = unified(words[i].text);
      if (words[i].sheet != sheet || !want.mid(at).startsWith(w)) {
        if (found.empty()) break;
        continue;  // a word of another label between the name's lines
      }
      found.push_back(words[i]);
      at += int(w.size());
    }
    if (at == want.size()) return found;
  }
  return {};
}

// Every sheet of a PDF of two sheets or more reads each of the texts, however wrapped.
inline void expectEverySheetReads(const QString& pdf, const QStringList& texts) {
  const int sheets = pdfPageCount(pdf);
  ASSERT_GE(sheets, 2) << pdf.toStdString();
  const auto words = pdfWords(pdf);
  for (int sheet = 1; sheet <= sheets; ++sheet)
    for (const QString& text : texts)
      EXPECT_FALSE(wordsReading(words, text, sheet).empty()) << "sheet " << sheet << ": " << text.toStdString();
}

// The first word that reads as text (the embedded font maps some ideographs to their radicals)
// or, with prefix, begins with it.
inline const PdfWord* findReading(const std::vector<PdfWord>& words, const QString& text, bool prefix = false) {
  for (const PdfWord& w : words)
    if (prefix ? unified(w.text).startsWith(unified(text)) : unified(w.text) == unified(text)) return &w;
  return nullptr;
}

inline bool overlap(const PdfWord& a, const PdfWord& b) {
  constexpr double slack = 0.5;  // points
  return a.xMin < b.xMax - slack && b.xMin < a.xMax - slack && a.yMin < b.yMax - slack && b.yMin < a.yMax - slack;
}

// A name printed whole on the sheet: no word of it under another word, each line ending before
// xLimit (points) and at a face of 7 points at least, judged against a reference word of the
// sheet printed at referencePoints.
inline void expectNameWhole(const std::vector<PdfWord>& words, const QString& label, const PdfWord& reference,
                            double referencePoints, double xLimit, int sheet = 1) {
  const auto name = wordsReading(words, label, sheet);
  ASSERT_FALSE(name.empty()) << "not whole: " << label.toStdString();
  for (const PdfWord& n : name) {
    EXPECT_LE(n.xMax, xLimit + 0.5) << n.text.toStdString();
    EXPECT_GE(n.height(), reference.height() * 7 / referencePoints - 0.3) << n.text.toStdString();
    for (const PdfWord& w : words) {
      if (w.sheet != sheet) continue;
      const bool own = std::any_of(name.begin(), name.end(), [&](const PdfWord& o) {
        return o.xMin == w.xMin && o.yMin == w.yMin && o.text == w.text;
      });
      if (!own) {
        EXPECT_FALSE(overlap(n, w)) << n.text.toStdString() << " under " << w.text.toStdString();
      }
    }
  }
}

}  // namespace tovak::test
