/*
 * Holds the fixed typing hints of the seven entry tabs and joins one tab's hints into a single
 * text. Both functions draw on one table and so accept the same tab range. The hints are display
 * text only: the typing aids themselves run in BetTextEditor, so a changed rule there needs its
 * hint changed here as well.
 */
#include "betting/SyntaxHelp.h"

#include <array>

namespace tovak::betting {

const QStringList& syntaxHelpLines(int tab) {
  // The position in the array is the tab number, in the order of ApplyTab0Rules to ApplyTab6Rules:
  // entry 3, with 反三 and 扁擔牌, belongs to 特三尾. The table is built on the first call and kept, so
  // the returned reference stays valid. One entry too few would still compile and leave the last
  // tab an empty list.
  static const std::array<QStringList, EntryTabCount> lines{
      QStringList{QStringLiteral("1:連碰:例01,02,03,04 則輸入01020304"),
                  QStringLiteral("2:立柱:例01,02x03,04 則輸入0102+0304"),
                  QStringLiteral("3:連碰柱碰三星:例01,02,03x04 則輸入01,02,03-04"),
                  QStringLiteral("4:全車:例01,02 全車 則輸入0102/"),
                  QStringLiteral("5:2頭輸入2.(2點),3尾則輸入.3(點3)"), QStringLiteral("6:單數51雙數52其餘..")},
      QStringList{QStringLiteral("1:特別號:例01,02,03,04 則輸入01020304"),
                  QStringLiteral("2:2頭輸入2.(2點),3尾則輸入.3(點3)")},
      QStringList{QStringLiteral("1:一般:例01,23,45 則輸入012345"), QStringLiteral("2:區間:例12,13,14,15 則輸入12-15"),
                  QStringLiteral("3:2頭輸入2.(2點),3尾則輸入.3(點3)")},
      QStringList{
          QStringLiteral("1:一般:例012,234 則輸入012234"), QStringLiteral("2:區間:例012,013,014,015 則輸入012-015"),
          QStringLiteral("3:反三:例011反三 則輸入011+共3碰"), QStringLiteral("4:反六:例012反六 則輸入012+共6碰"),
          QStringLiteral("5:扁擔牌:例010,020,030 則輸入0*0"), QStringLiteral("6:扁擔牌:例010,212,313 則輸入*1*"),
          QStringLiteral("7:順號:例012,123,234 則輸012/")},
      QStringList{QStringLiteral("1:例:01-02,01-03連碰則輸入010203共2碰 "),
                  QStringLiteral("2:例:01-02-03,01-02-04,01-03-04連碰則輸入01020304天三共3碰 "),
                  QStringLiteral("3:例01,02x03,04柱碰 則輸入0102+0304互碰輸入0102+0304*"),
                  QStringLiteral("4:例01,02,03天地互碰01-02,01-03,02-03共6碰 則輸入010203*"),
                  QStringLiteral("5:2頭輸入2.(2點),3尾則輸入.3(點3)"), QStringLiteral("6:單數51雙數52其餘..")},
      QStringList{QStringLiteral("1:一般:例01,23,45 則輸入012345"), QStringLiteral("2:區間:例12,13,14,15 則輸入12-15"),
                  QStringLiteral("3:2頭輸入2.(2點),3尾則輸入.3(點3)"),
                  QStringLiteral("4:輸入5~12隻,5選輸入5隻,12選輸入12隻")},
      QStringList{QStringLiteral("1:一般:例01,23,45 則輸入012345"), QStringLiteral("2:2頭輸入2.(2點),3尾則輸入.3(點3)"),
                  QStringLiteral("3:單數51雙數52其餘..")},
  };
  // at() throws std::out_of_range for a tab outside 0 to 6; -1 becomes a huge size_t and throws
  // too.
  return lines.at(static_cast<size_t>(tab));
}

QString syntaxHelpText(int tab) {
  QString text;
  for (const QString& line : syntaxHelpLines(tab)) text += line + QStringLiteral("\r\n");
  return text;
}

}  // namespace tovak::betting
