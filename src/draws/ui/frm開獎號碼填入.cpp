/*
 * Lays out, entirely in code, a dialog that imports past draw results month by month, and drives
 * the import run behind it. The constructor ends by filling the year and month lists and the draw
 * grid; a game click swaps address, months and grid together. The start button reads the month
 * range, locks the inputs and hands the work to a ResultsRun, whose signals come back to show the
 * page text, advance the "from" lists and reload the grid. When the run finishes, runEnded unlocks
 * the inputs. game_ names the game whose draws are listed, and every reload goes by it.
 */
#include "draws/ui/frm開獎號碼填入.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "core/Settings.h"
#include "core/Numbers.h"
#include "db/ReadFailure.h"
#include "draws/Draws.h"
#include "draws/ResultsRun.h"
#include "draws/ui/DrawScreenParts.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/GameSwitch.h"
#include "widgets/Twips.h"

namespace tovak::draws::ui {

using widgets::twipsRect;

namespace {
// The first year of the operator's history pages.
constexpr int FirstRocYear = 103;
}  // namespace

frm開獎號碼填入::frm開獎號碼填入(db::Database& main, const Settings& settings, QWidget* parent)
    : QDialog(parent), main_(main), settings_(settings), today_(QDate::currentDate()) {
  setObjectName(QStringLiteral("frm開獎號碼填入"));
  setWindowTitle(QStringLiteral("frm開獎號碼填入"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(widgets::twipsSize(15000, 9600));

  Label3 = new QLabel(QStringLiteral("資料來自台彩網站,由於台彩打入資料比較晚,最近一期須自行輸入"), this);
  Label3->setGeometry(twipsRect(120, 60, 12000, 360));
  QFont notice(QStringLiteral("新細明體"));
  notice.setPointSize(12);
  notice.setBold(true);
  Label3->setFont(notice);
  Label3->setStyleSheet(QStringLiteral("color: red"));
  Label1 = new QLabel(QStringLiteral("網址:"), this);
  Label1->setGeometry(twipsRect(120, 500, 720, 330));
  Text3 = new QLineEdit(this);
  Text3->setGeometry(twipsRect(840, 480, 14000, 330));
  Text3->setEnabled(false);
  Text3->setStyleSheet(QStringLiteral("background: rgb(192,255,255)"));

  RichTextBox1 = new QPlainTextEdit(this);
  RichTextBox1->setGeometry(twipsRect(120, 900, 7200, 6400));
  RichTextBox1->setReadOnly(true);
  VSFlexGrid1 = new widgets::FlexGrid(this);
  VSFlexGrid1->setGeometry(twipsRect(7440, 900, 7440, 6400));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(twipsRect(120, 7380, 14760, 240));
  ProgressBar1->setTextVisible(false);

  const char* after[] = {"月~", "月"};
  for (int side = 0; side < 2; ++side) {
    const int left = 120 + side * 4200;
    // "中華民國", then each word beside its box: spaces in one label never meet the boxes.
    Label2[side] = new QLabel(QStringLiteral("中華民國"), this);
    Label2[side]->setGeometry(twipsRect(left, 7740, 1000, 360));
    (new QLabel(QStringLiteral("年"), this))->setGeometry(twipsRect(left + 1960, 7740, 300, 360));
    (new QLabel(QString::fromUtf8(after[side]), this))->setGeometry(twipsRect(left + 3060, 7740, 500, 360));
    // Even indexes hold years and odd ones months, so Combo[0] and Combo[1] are the first month of
    // the range and Combo[2] and Combo[3] the last. fillMonthLists and listMonth rely on this
    // layout.
    Combo[static_cast<size_t>(side) * 2] = new QComboBox(this);
    Combo[static_cast<size_t>(side) * 2]->setGeometry(twipsRect(left + 1000, 7700, 900, 360));
    Combo[side * 2 + 1] = new QComboBox(this);
    Combo[side * 2 + 1]->setGeometry(twipsRect(left + 2300, 7700, 700, 360));
  }
  // An editable list lets setCurrentText show a value that is not among its items, such as a year
  // older than FirstRocYear; a fixed list would ignore it.
  for (QComboBox* c : Combo) c->setEditable(true);
  Command1 = new QPushButton(QStringLiteral("自動填入"), this);
  Command1->setGeometry(twipsRect(8640, 7680, 1500, 420));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  const widgets::GameSwitch games(this, QRect(120, 8220, 5160, 1260), widgets::optionRow(120, 420, 1260, 1200, 600),
                                  {QStringLiteral("Option1_%1")}, [this](int i) { Option1_Click(i); });
  Frame1 = games.frame();
  Option1 = games.gameOptions();
  for (int i = 0; i < 4; ++i) Option1[i]->setEnabled(importable(gameAt(i)));
  // Index 2 must match the starting value of game_, which the first loadGrid below goes by.
  Option1[2]->setChecked(true);
  Command7 = new QPushButton(QStringLiteral("離開(&X)"), this);
  Command7->setGeometry(twipsRect(13200, 8400, 1700, 900));
  connect(Command7, &QPushButton::clicked, this, &QDialog::reject);

  const QUrl general = resultsPageAddress(settings_.ResultsSiteAddress, ResultsPageKind::General);
  // An empty address means that no results site is set. The dialog still opens and lists the
  // stored draws; Command1_Click makes its own check before a run.
  Text3->setText(general.toString());
  if (general.isEmpty())
    RichTextBox1->setPlainText(QStringLiteral("尚未設定開獎網站位址(ResultsSiteAddress),無法自動填入"));
  fillMonthLists();
  loadGrid(game());
}

// Defined here because the header only declares ResultsRun, and destroying the unique_ptr needs
// the complete type.
frm開獎號碼填入::~frm開獎號碼填入() = default;

// Refilling the lists drops whatever months were picked, so a fixed date has to be set before the
// months are chosen.
void frm開獎號碼填入::setToday(const QDate& today) {
  today_ = today;
  fillMonthLists();
}

bool frm開獎號碼填入::running() const { return run_ && run_->running(); }

void frm開獎號碼填入::fillMonthLists() {
  // The lists count years from 1912 as year 1: 2024 becomes 113, and the years offered then run
  // from 113 down to 103.
  const int year = today_.year() - 1911;
  for (int i = 0; i < 4; ++i) {
    QComboBox* c = Combo[i];
    c->clear();
    if (i % 2 == 0) {
      for (int y = year; y >= FirstRocYear; --y) c->addItem(QString::number(y));
      c->setCurrentText(QString::number(year));
    } else {
      for (int m = 1; m <= 12; ++m) c->addItem(QString::number(m));
      c->setCurrentText(QString::number(today_.month()));
    }
  }
}

// A failed read returns before the grid is touched, so the rows already shown stay and the caller
// can keep the old game selected.
bool frm開獎號碼填入::loadGrid(GameKind game) {
  auto list = loadDraws(main_, game);
  if (!list) {
    widgets::showError(this, db::readFailure(list.error(), QStringLiteral("開獎資料")));
    return false;
  }
  fillDrawGrid(*VSFlexGrid1, *list, game, !main_.isEmbedded());
  return true;
}

void frm開獎號碼填入::Option1_Click(int index) {
  // A run is built for one game, and its handlers reload the grid through game(); changing game_
  // midway would list another game's draws than those being stored.
  if (!importable(gameAt(index)) || running()) return;
  // The game shown stays with its draws when the other game's draws cannot be read, so the
  // months go into the game listed.
  if (!loadGrid(gameAt(index))) {
    // game_ is assigned only after a successful load, so it still holds the previous index here
    // and puts the radio button back.
    Option1[game_]->setChecked(true);
    return;
  }
  game_ = index;
  Option1[index]->setChecked(true);
  Text3->setText(
      resultsPageAddress(settings_.ResultsSiteAddress, index == 0 ? ResultsPageKind::Jin539 : ResultsPageKind::DaLeTou)
          .toString());
  // Changing the game also resets both ends of the range to the current month.
  fillMonthLists();
}

// Reads the texts, not the selected indexes, because a typed value need not match an item. The
// year stays in the lists' own count: "113" and "5" give {113, 5}.
YearMonth frm開獎號碼填入::listMonth(int yearList, int monthList) const {
  return YearMonth{static_cast<int>(NumericValue(Combo[yearList]->currentText())),
                   static_cast<int>(NumericValue(Combo[monthList]->currentText()))};
}

void frm開獎號碼填入::Command1_Click() {
  if (running()) return;
  const QUrl page = resultsPageAddress(settings_.ResultsSiteAddress,
                                       game() == GameKind::Jin539 ? ResultsPageKind::Jin539 : ResultsPageKind::DaLeTou);
  if (page.isEmpty()) {
    widgets::showMessage(this, QStringLiteral("尚未設定開獎網站位址(ResultsSiteAddress),無法自動填入"),
                         QStringLiteral("訊息"), widgets::Icon::Exclamation);
    return;
  }
  Text3->setText(page.toString());
  const YearMonth from = listMonth(0, 1);
  const YearMonth to = listMonth(2, 3);
  // From here on the inputs are locked, so the range and game on screen cannot drift from those
  // given to the run. runEnded undoes each of these steps.
  Command1->setEnabled(false);
  for (QComboBox* c : Combo) c->setEnabled(false);
  for (QRadioButton* o : Option1) o->setEnabled(false);
  ProgressBar1->setRange(0, 0);  // busy until the run ends

  // Assigning run_ destroys the run before it, which the running() check at the top has shown to
  // be over. The timeout setting is in seconds and is passed on in milliseconds: 30 becomes 30000.
  run_ = std::make_unique<ResultsRun>(main_, game(), page, from, to, settings_.ResultsTimeoutSeconds * 1000);
  ResultsRun* run = run_.get();
  // The signals are connected before start(), so nothing the run emits while starting is missed.
  // With this dialog as context object, the connections end when it is destroyed.
  connect(run, &ResultsRun::pageRead, this,
          [this](const QString&, const QString& text) { RichTextBox1->setPlainText(text); });
  // The "from" lists follow the month just stored, so they show the progress, and the grid is read
  // again to include its draws.
  connect(run, &ResultsRun::monthStored, this, [this](int year, int month, int) {
    Combo[0]->setCurrentText(QString::number(year));
    Combo[1]->setCurrentText(QString::number(month));
    loadGrid(game());
  });
  // The inputs are restored before a message box opens. An end that is neither Done nor Failed
  // shows no message.
  connect(run, &ResultsRun::finished, this, [this](ResultsRun::End end, const Error& error) {
    runEnded();
    if (end == ResultsRun::End::Done)
      widgets::showMessage(this, ImportDoneMessage, ImportDoneCaption);
    else if (end == ResultsRun::End::Failed)
      widgets::showError(this, error);
  });
  run->start();
}

void frm開獎號碼填入::runEnded() {
  // run_ is read but not released: this is called from the run's own finished signal, and deleting
  // the sender there would pull it away beneath its own call.
  const YearMonth last = run_->current();
  Combo[0]->setCurrentText(QString::number(last.year));
  Combo[1]->setCurrentText(QString::number(last.month));
  // A real range stops the busy animation that the 0 to 0 range started.
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  Command1->setEnabled(true);
  for (QComboBox* c : Combo) c->setEnabled(true);
  // Only the importable games come back, as in the constructor; enabling all four would offer
  // games that Option1_Click refuses.
  for (int i = 0; i < 4; ++i) Option1[i]->setEnabled(importable(gameAt(i)));
  loadGrid(game());
}

}  // namespace tovak::draws::ui
