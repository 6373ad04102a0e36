/*
 * Runs one simulator window: widgets on one side, sim_ on the other. Text typed in a box is stored
 * in sim_.boxes, sim_ rebuilds its seven lists from it, and renderLists() copies them to the tree
 * views. A run is a loop on the GUI thread inside Command2_Click(), which handles waiting events
 * between beginPass() and searchPass(), so edits, clicks and closing happen in the middle of a
 * run. The constructor makes the widgets first, connects the boxes after filling them, and loads
 * the draws last, because loading already draws into the lists.
 */
#include "tools/ui/FRM搖講機.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include "db/ReadFailure.h"
#include "tools/Simulator.h"
#include "tools/ui/ListDrawing.h"
#include "widgets/Controls.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::tools::ui {
using widgets::px;
using widgets::twipsRect;

// Places of the controls that differ between the screens.
struct FRM搖講機::Places {
  // In twips. checkLeft, text5Left and comboLeft are read only where hasMethodBox() is true.
  int checkLeft, label4Left, label4Top, text5Left, comboLeft;
};

namespace {
const QString Caption = QStringLiteral("訊息");

using Places = FRM搖講機::Places;
// Form 1 takes the default branch. The zeros of form 4 belong to the check box, Text5 and the
// combo box, which that screen does not build.
Places placesOf(int form) {
  switch (form) {
    case 2:
      return {11760, 4920, 10920, 7920, 13320};
    case 3:
      return {11880, 4800, 10920, 8040, 13200};
    case 4:
      return {0, 4800, 10920, 0, 0};
    default:
      return {11880, 5040, 11040, 7920, 13320};
  }
}

using K = widgets::ControlKind;
constexpr widgets::ControlPlace ListCaptionPlaces[] = {
    {K::Label, nullptr, "開獎號碼:", 120, 120, 855, 255, nullptr, "Label1_0"},
    {K::Label, nullptr, "產生號碼:", 120, 5040, 855, 255, nullptr, "Label1_1"},
};
// Text2 stands inside Label2: the label runs from 6240 to 8880 and the box covers 7080 to 7575, so
// the spaces in the caption keep 期 to the right of the box.
constexpr widgets::ControlPlace BoxPlaces[] = {
    // "期" whole after the gap its box covers.
    {K::Label, nullptr, "往前:                      期", 6240, 11400, 2640, 180, nullptr, "Label2"},
    {K::Label, nullptr, "試算前", 6240, 11760, 540, 180, nullptr, "Label7"},
    {K::Label, nullptr, "停止位置", 6120, 12120, 720, 180, nullptr, "Label3_2"},
    {K::Label, nullptr, "期數:", 6240, 12480, 615, 255, nullptr, "Label3_0"},
    {K::Box, "Text2", nullptr, 7080, 11400, 495, 270},
    {K::Box, "Text4", nullptr, 7080, 11760, 495, 270},
    {K::Box, "Text3", nullptr, 7080, 12120, 975, 270},
    {K::Box, "Text1", nullptr, 7080, 12480, 615, 270},
};
constexpr widgets::ControlPlace CommandPlaces[] = {
    {K::Button, "Command2", "開始(&S)", 8280, 11640, 1095, 375},
    {K::Button, "Command1", "離開(&X)", 8280, 12120, 1095, 375},
};
}  // namespace

FRM搖講機::FRM搖講機(const SimulatorVariant& variant, db::Database& main, GameKind& currentGame,
                     std::function<void()> endProgram, RandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      sim_(variant, random),
      main_(main),
      currentGame_(currentGame),
      endProgram_(std::move(endProgram)) {
  const int form = variant.form;
  const Places places = placesOf(form);
  setObjectName(QStringLiteral("FRM搖講機%1").arg(form));
  setWindowTitle(variant.caption);
  setFixedSize(widgets::twipsSize(variant.widthTwips, variant.heightTwips));

  const widgets::FormControls captions(this, ListCaptionPlaces);
  for (int i = 0; i < 2; ++i) Label1[i] = captions.get<QLabel>(QStringLiteral("Label1_%1").arg(i));
  buildLists();
  buildCounters(places);
  buildBoxes(places);
  buildCommands();
  buildGameSwitch();
  if (variant.hasMethodBox()) buildMethodBox(places);
  connectBoxes();

  // Half the window's own size is taken off the middle of the free screen area, which leaves the
  // window centred. Without a primary screen it stays where the system puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Form_Load();
}

// The draws' list, the generated numbers' list and the five lists of counts, each sorted by a
// click on its header.
void FRM搖講機::buildLists() {
  // The place in this array is also the index in sim_.lists and ListView1. Neighbouring count
  // lists overlap by 15 twips so that their borders fall together: 4800 + 1935 = 6735, and the
  // next one starts at 6720.
  const QRect listPlaces[7] = {twipsRect(120, 360, 4575, 4575), twipsRect(120, 5280, 4575, 6495),
                               twipsRect(4800, 0, 1935, 10815), twipsRect(6720, 0, 1815, 10815),
                               twipsRect(8520, 0, 1815, 10815), twipsRect(10320, 0, 1815, 10815),
                               twipsRect(12120, 0, 1815, 10815)};
  for (int i = 0; i < 7; ++i) {
    auto* list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("ListView1_%1").arg(i));
    list->setGeometry(listPlaces[i]);
    list->setRootIsDecorated(false);
    // With equal row heights Qt need not measure each row, which matters because a run refills the
    // lists again and again.
    list->setUniformRowHeights(true);
    list->setIconSize(QSize(16, 16));
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    list->setAutoFillBackground(true);
    // The simulator's list is sorted and then drawn again, not the tree itself: the next
    // renderList() would throw away an order that only the tree knew.
    connect(list->header(), &QHeaderView::sectionClicked, this, [this, i](int column) {
      sim_.lists[i].sortBy(column);
      renderList(i);
    });
    ListView1[i] = list;
  }
}

void FRM搖講機::buildCounters(const Places& places) {
  Label6 = new QLabel(QStringLiteral("0"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(twipsRect(480, 12000, 5415, 615));
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setStyleSheet(
      QStringLiteral("background-color: rgb(128,255,255); color: rgb(255,0,0); "
                     "border: 1px solid black;"));
  QFont big(QStringLiteral("新細明體"));
  // At 96 dots an inch this is 35 pixels (26.25 × 96 ÷ 72); the fraction needs setPointSizeF(), as
  // setPointSize() takes whole points.
  big.setPointSizeF(26.25);
  big.setBold(true);
  Label6->setFont(big);

  Label4 = new QLabel(QStringLiteral("0"), this);
  Label4->move(px(places.label4Left), px(places.label4Top));
  Label4->adjustSize();
}

// The boxes of a run, showing the simulator's values; the method's box where the screen has one.
void FRM搖講機::buildBoxes(const Places& places) {
  const widgets::FormControls c(this, BoxPlaces);
  Label2 = c.get<QLabel>(QStringLiteral("Label2"));
  Label7 = c.get<QLabel>(QStringLiteral("Label7"));
  Label3[2] = c.get<QLabel>(QStringLiteral("Label3_2"));
  Label3[0] = c.get<QLabel>(QStringLiteral("Label3_0"));
  Text2 = c.get<QLineEdit>(QStringLiteral("Text2"));
  Text4 = c.get<QLineEdit>(QStringLiteral("Text4"));
  Text3 = c.get<QLineEdit>(QStringLiteral("Text3"));
  Text1 = c.get<QLineEdit>(QStringLiteral("Text1"));
  // Filled before connectBoxes() runs, so these calls start no rebuild.
  Text2->setText(sim_.boxes.back);
  Text4->setText(sim_.boxes.trial);
  Text3->setText(sim_.boxes.stop);
  Text1->setText(sim_.boxes.periods);
  // On simulator 4 Text5 stays null, which connectBoxes() tests before connecting it.
  if (sim_.variant().hasMethodBox()) {
    Text5 = widgets::box(this, QStringLiteral("Text5"), twipsRect(places.text5Left, 12480, 495, 270));
    Text5->setText(sim_.boxes.strides);
  }
}

void FRM搖講機::buildCommands() {
  const widgets::FormControls c(this, CommandPlaces);
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  Command1 = c.get<QPushButton>(QStringLiteral("Command1"));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // The disabled button is also a signal: the loop in Command2_Click() reads isEnabled() and
  // stops. It has to be set before close(), which runs closeEvent() at once.
  connect(Command1, &QPushButton::clicked, this, [this] {
    Command1->setEnabled(false);
    close();
  });
}

// The games as push buttons, one of them down; the games a screen does not offer are disabled.
void FRM搖講機::buildGameSwitch() {
  const SimulatorVariant& variant = sim_.variant();
  Frame4 = widgets::gameSwitchFrame(this, QRect(9960, 11520, 4575, 1335));
  const auto gameButtons = widgets::makeGameOptions<QPushButton>(Frame4, widgets::optionRow(120, 240, 1080, 1095, 975));
  // A button group is exclusive by default, so pressing one game releases the other.
  auto* games = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    Option1[i] = gameButtons[static_cast<size_t>(i)];
    Option1[i]->setCheckable(true);
    Option1[i]->setEnabled(variant.gamesAllowed[i]);
    games->addButton(Option1[i], i);
  }
  Option1[gameIndex(variant.startGame)]->setChecked(true);
  // idClicked comes from a press and not from setChecked(), so choosing the start game above, or
  // putting a button back after a failed read, does not enter Option1_Click() again.
  connect(games, &QButtonGroup::idClicked, this, [this](int) { Option1_Click(); });
}

void FRM搖講機::buildMethodBox(const Places& places) {
  Check1 = new QCheckBox(QStringLiteral("randomize"), this);
  Check1->setGeometry(twipsRect(places.checkLeft, 11040, 1335, 255));
  Combo1 = new QComboBox(this);
  Combo1->setEditable(true);
  Combo1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  Combo1->setCurrentText(sim_.boxes.method);
  Combo1->setGeometry(twipsRect(places.comboLeft, 11040, 735, 300));
  // These two values are only stored; neither slot rebuilds or redraws a list. The combo box is
  // editable, so method can hold text that is not among its four items.
  connect(Check1, &QCheckBox::toggled, this, [this](bool on) { sim_.boxes.randomize = on; });
  connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& t) { sim_.boxes.method = t; });
}

// A box typed in is the simulator's value; the periods and the rebuilding boxes redraw the lists.
void FRM搖講機::connectBoxes() {
  connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) { sim_.boxes.stop = t; });
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Stored first, so that periodsChanged() works with the new text.
    sim_.boxes.periods = t;
    sim_.periodsChanged();
    renderLists();
  });
  boxChanged(&SimulatorBoxes::back, Text2);
  boxChanged(&SimulatorBoxes::trial, Text4);
  if (Text5) boxChanged(&SimulatorBoxes::strides, Text5);
}

// The member pointer lets one slot serve several boxes. It runs at each change of the text: typing
// 12 into an empty box rebuilds with "1" and then with "12".
void FRM搖講機::boxChanged(QString SimulatorBoxes::*box, QLineEdit* edit) {
  connect(edit, &QLineEdit::textChanged, this, [this, box](const QString& t) {
    sim_.boxes.*box = t;
    sim_.rebuild();
    renderLists();
  });
}

// A failed read does not stop the loading: bindDraws() has shown its message, and the lists are
// built from the draws sim_ already holds. Only form 4 writes its start game to currentGame_ here;
// the other forms write it when a game button is pressed.
void FRM搖講機::Form_Load() {
  sim_.game = sim_.variant().startGame;
  if (sim_.variant().form == 4) currentGame_ = sim_.game;
  bindDraws(sim_.game);
  sim_.rebuild();
  renderLists();
}

// Pressing the game that is already down reads its draws again and rebuilds the lists.
void FRM搖講機::Option1_Click() {
  GameKind chosen = sim_.game;
  for (int i = 0; i < 4; ++i)
    if (Option1[i]->isChecked()) chosen = gameAt(i);
  // The game shown stays with its draws when the other game's draws cannot be read.
  if (!bindDraws(chosen)) {
    Option1[gameIndex(sim_.game)]->setChecked(true);
    return;
  }
  // Reached only after a successful read, so the shared game never names one whose draws failed to
  // load here.
  currentGame_ = sim_.game;
  sim_.rebuild();
  renderLists();
}

// Game and draws are replaced together, and only after the read has succeeded; on false both are
// as before. The lists are left alone, so the caller must rebuild and render.
bool FRM搖講機::bindDraws(GameKind game) {
  auto draws = loadDraws(main_, game);
  if (!draws) {
    Error e = db::readFailure(draws.error(), QStringLiteral("開獎資料"));
    // A lost connection keeps the error as readFailure() made it; other failures keep only the
    // message and get this screen's caption and icon.
    if (!e.connectionLost) e = {e.message, Caption, widgets::Icon::Exclamation};
    widgets::showError(this, e);
    return false;
  }
  sim_.game = game;
  sim_.draws = draws.value();
  return true;
}

// Runs passes until the stop position, a refusal or the closing of the window. 開始 is disabled
// meanwhile, so a press handled inside the loop cannot start a second run on top of this one.
void FRM搖講機::Command2_Click() {
  if (const QString problem = sim_.windowProblem(); !problem.isEmpty()) {
    widgets::showMessage(this, problem, Caption, widgets::Icon::Exclamation);
    return;
  }
  sim_.start();
  Command2->setEnabled(false);
  Command1->setEnabled(true);
  running_ = true;
  // The window can be destroyed while processEvents() runs. The pointer then turns null, and the
  // function must return without touching a member, running_ included.
  QPointer<FRM搖講機> alive(this);
  // The lists are drawn again a few times a second, not after every pass.
  QElapsedTimer sinceDrawn;
  sinceDrawn.start();
  for (;;) {
    const Simulator::Pass step = sim_.beginPass();
    if (step != Simulator::Pass::Go) {
      // Shows the passes made since the last timed drawing, which would otherwise be missing from
      // the final lists.
      renderLists();
      if (step == Simulator::Pass::Refused)
        widgets::showMessage(this, sim_.windowProblem(), Caption, widgets::Icon::Exclamation);
      Command2->setEnabled(true);
      break;
    }
    // Set before the events are handled, so that the new number can be painted in this same pass.
    Label6->setText(QString::number(sim_.shownPasses));
    if (!Command1->isEnabled()) break;  // 離開 was pressed: the screen is closing
    // Typing handled here may change the boxes and rebuild the lists. The next beginPass() tests
    // the boxes again and answers Refused when they no longer fit the draws.
    QCoreApplication::processEvents();
    if (!alive) return;
    // Must come after the test of alive, because closing_ is a member.
    if (closing_) break;
    const int failures = sim_.searchPass();
    // A failed tally forces a drawing whatever the time, so the lists behind the messages below
    // are current. Otherwise at least 100 ms pass between drawings, at most about ten a second.
    if (failures > 0 || sinceDrawn.elapsed() >= 100) {
      renderLists();
      sinceDrawn.restart();
    }
    for (int i = 0; i < failures; ++i)
      widgets::showMessage(this, RecordNotFound2, QCoreApplication::applicationName(), widgets::Icon::Stop);
  }
  running_ = false;
}

void FRM搖講機::renderLists() {
  for (int i = 0; i < 7; ++i) renderList(i);
}

void FRM搖講機::renderList(int index) { drawList(ListView1[index], sim_.lists[index]); }

// A close during a run is handled inside processEvents(), with the loop still waiting below on the
// stack. closing_ is what ends that loop once this returns. endProgram_ may be empty and is tested
// before the call.
void FRM搖講機::closeEvent(QCloseEvent* e) {
  closing_ = true;
  e->accept();
  if (endProgram_) endProgram_();
}

}  // namespace tovak::tools::ui
