/*
 * Lets the operator pick a game and a period range and prints those draws. loadList reads the
 * game's draws into draws_, and Command1_Click cuts the range from that list, lays it out in
 * sheets and hands them to the print job one by one, so printing does not read the list again.
 * game_ and draws_ change together and only after a good read, which lets a failed game switch
 * fall back to the game shown. The dialog accepts only when the job has finished; a failed page or
 * finish leaves it open.
 */
#include "draws/ui/frm列印開獎號碼.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "core/Numbers.h"
#include "db/ReadFailure.h"
#include "draws/DrawListPrint.h"
#include "draws/ui/DrawScreenParts.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/RuledTables.h"
#include "widgets/GameSwitch.h"
#include "widgets/Twips.h"

namespace tovak::draws::ui {

using widgets::twipsRect;

namespace {
// A4 in twips: the sheet the page picture stands for.
constexpr int SheetWidth = 11906;
// 210 by 297 mm at 1440 twips to the inch: 297 / 25.4 * 1440 is about 16838.
constexpr int SheetHeight = 16838;
}  // namespace

// dataDir_ is a reference, so the caller's string must outlive the dialog.
frm列印開獎號碼::frm列印開獎號碼(db::Database& main, const QString& dataDir, QWidget* parent)
    : QDialog(parent), main_(main), dataDir_(dataDir) {
  setObjectName(QStringLiteral("frm列印開獎號碼"));
  setWindowTitle(QStringLiteral("列印台539開獎號碼"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(widgets::twipsSize(6810, 3225));

  const char* labels[] = {"開始期數:", "結束期數:", "列印張數:"};
  const QRect labelAt[] = {twipsRect(240, 360, 960, 270), twipsRect(240, 840, 960, 270),
                           twipsRect(2040, 360, 840, 270)};
  for (int i = 0; i < 3; ++i) {
    Label[i] = new QLabel(QString::fromUtf8(labels[i]), this);
    Label[i]->setGeometry(labelAt[i]);
  }
  Text1 = new QLineEdit(this);
  Text1->setGeometry(twipsRect(1200, 360, 735, 270));
  Text2 = new QLineEdit(this);
  Text2->setGeometry(twipsRect(1200, 840, 735, 270));
  Text3 = new QLineEdit(QStringLiteral("1"), this);
  Text3->setGeometry(twipsRect(2880, 360, 735, 270));
  Command1 = new QPushButton(QStringLiteral("列印(&Print)"), this);
  Command1->setGeometry(twipsRect(2160, 840, 1095, 375));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(twipsRect(120, 1320, 4455, 255));
  ProgressBar1->setTextVisible(false);

  auto* bar = new QWidget(this);  // the bottom band
  bar->setGeometry(twipsRect(0, 3225 - 1485, 6810, 1485));
  const widgets::GameSwitch games(bar, QRect(0, 0, 5055, 1335), widgets::optionRow(120, 240, 1200, 1095, 975),
                                  {QStringLiteral("Option1_%1")}, [this](int i) { Option1_Click(i); });
  Frame1 = games.frame();
  Option1 = games.gameOptions();
  Option1[0]->setChecked(true);
  Command8 = new QPushButton(QStringLiteral("離開(&X)"), bar);
  Command8->setGeometry(twipsRect(5640, 120, 975, 975));
  connect(Command8, &QPushButton::clicked, this, &QDialog::reject);

  // Fills draws_ for game 0, the option checked above. If the read fails the window still opens,
  // with an empty list and blank range boxes.
  loadList(game_);
}

void frm列印開獎號碼::Option1_Click(int index) {
  // The game shown stays with its draws when the other game's draws cannot be read.
  if (!loadList(index)) Option1[game_]->setChecked(true);
}

bool frm列印開獎號碼::loadList(int game) {
  auto list = loadDraws(main_, gameAt(game));
  if (!list) {
    widgets::showError(this, db::readFailure(list.error(), QStringLiteral("開獎資料")));
    return false;
  }
  // Set only after the read succeeded, because Option1_Click uses the old game_ to put the option
  // back.
  game_ = game;
  draws_ = std::move(*list);
  QStringList periods;
  for (const Draw& d : draws_) periods << d.period;
  // A game without draws leaves the boxes as they were.
  if (auto range = defaultPrintRange(periods)) {
    Text1->setText(range->first);
    Text2->setText(range->second);
  }
  return true;
}

// Printing works on the range boxes as they stand now, not on the range loadList proposed. A range
// that is not accepted ends here, before any printer is made.
void frm列印開獎號碼::Command1_Click() {
  if (!printRangeAccepted(Text1->text(), Text2->text())) return;
  const std::vector<Draw> chosen = drawsInRange(draws_, Text1->text(), Text2->text());
  const DrawListSheets sheets = layDrawList(chosen);

  auto printer = widgets::makeReportPrinter({QStringLiteral("開獎號碼"), gameName(gameAt(game_)),
                                             Text1->text().trimmed() + QLatin1Char('~') + Text2->text().trimmed()},
                                            dataDir_, pdfPath);
  // Rounded to the nearest whole number: 2.5 gives 3 copies. A result below 1, such as 0.4 rounded
  // to 0, leaves the printer's own copy count.
  const long copies = std::lround(NumericValue(Text3->text()));
  if (copies >= 1) printer->setCopyCount(static_cast<int>(copies));
  printer->setColorMode(QPrinter::Color);

  // The maximum is at least 1 because a QProgressBar with the range 0 to 0 shows a busy animation
  // instead of progress.
  ProgressBar1->setRange(0, std::max<int>(1, static_cast<int>(chosen.size())));
  ProgressBar1->setValue(0);
  // Declared after printer, so it is destroyed before the printer it was given.
  widgets::PrintJob job(*printer, this);
  size_t next = 0;
  for (int page = 0; page < sheets.pages; ++page) {
    widgets::ReportPage sheet(nullptr, SheetWidth, SheetHeight);
    std::vector<PrintCell> cells;
    // next only moves forward, so the cells must come sorted by page: a cell of an earlier page
    // would stop this loop on every later sheet.
    for (; next < sheets.cells.size() && sheets.cells[next].page == page; ++next) cells.push_back(sheets.cells[next]);
    // The cells are captured by value, so the drawing does not depend on this loop's variables.
    sheet.setDrawing([cells](QPainter& p) {
      widgets::DRBOX(p, widgets::layouts::winningNumbersSheet());
      p.setPen(Qt::black);
      // Where 新細明體 is missing, a font with the same half-width digits keeps a period
      // inside its 20 mm cell.
      QFont font = widgets::ReportPage::twipsFont(QStringLiteral("新細明體"), 16);
      font.setFamilies({QStringLiteral("新細明體"), QStringLiteral("Noto Sans Mono CJK TC")});
      p.setFont(font);
      for (const PrintCell& c : cells) {
        // A text with a rule after it is drawn smaller where it would reach the rule.
        p.setFont(c.room > 0 ? widgets::ReportPage::fittedTwipsFont(font, c.text, c.room) : font);
        p.drawText(QRect(c.x, c.y, 4000, 600), Qt::AlignLeft | Qt::AlignTop, c.text);
      }
    });
    if (!job.printPage(sheet)) return;  // shown by the job; the window stays
    // Turns cells into draws at eight cells each: 400 cells printed give 50. The cap matters
    // because QProgressBar ignores a value above its maximum.
    ProgressBar1->setValue(std::min<int>(ProgressBar1->maximum(), static_cast<int>(next / 8)));
  }
  if (!job.finish()) return;
  accept();
}

}  // namespace tovak::draws::ui
