/*
 * Builds a titled frame holding one button per game, plus extra options a screen asks for, and
 * reads back which game is checked. Places stay in twips until a widget's geometry is set. A
 * button's index ties everything together: it picks the caption, the place, the object name and
 * the number given to the click handler.
 */
#include "widgets/GameSwitch.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/Twips.h"

namespace tovak::widgets {

// Values are captured by copy, so the function can outlive this call. With left 100 and pitch 50,
// option 2 starts at 200.
OptionPlace optionRow(int left, int top, int pitch, int width, int height) {
  return [=](int i) { return QRect(left + i * pitch, top, width, height); };
}

// Extras go after the games, so adding some never shifts a game's index.
QStringList gameSwitchCaptions(const QStringList& extra) {
  QStringList out;
  for (GameKind g : AllGames) out << gameSwitchCaption(g);
  return out + extra;
}

QGroupBox* gameSwitchFrame(QWidget* parent, const QRect& twips, FrameCaption caption) {
  auto* frame = new QGroupBox(QStringLiteral("輸入種類"), parent);
  frame->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  if (caption == FrameCaption::Red) frame->setStyleSheet(QStringLiteral("QGroupBox { color: red }"));
  return frame;
}

template <class Button>
std::vector<Button*> makeGameOptions(QWidget* holder, const OptionPlace& place, const QString& objectName,
                                     const QStringList& extra) {
  const QStringList captions = gameSwitchCaptions(extra);
  std::vector<Button*> out;
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new Button(captions[i], holder);
    // The pattern's %1 takes the index.
    if (!objectName.isEmpty()) b->setObjectName(objectName.arg(i));
    const QRect r = place(i);
    b->setGeometry(twipsRect(r.x(), r.y(), r.width(), r.height()));
    out.push_back(b);
  }
  return out;
}
// The template's body stands in this file, so each button type used elsewhere needs an
// instantiation here.
template std::vector<QRadioButton*> makeGameOptions<QRadioButton>(QWidget*, const OptionPlace&, const QString&,
                                                                  const QStringList&);
template std::vector<QPushButton*> makeGameOptions<QPushButton>(QWidget*, const OptionPlace&, const QString&,
                                                                const QStringList&);

GameSwitch::GameSwitch(QWidget* parent, const QRect& frameTwips, const OptionPlace& place, const GameSwitchLook& look,
                       const std::function<void(int)>& onClick)
    : frame_(gameSwitchFrame(parent, frameTwips, look.caption)),
      options_(makeGameOptions<QRadioButton>(frame_, place, look.objectName, look.extra)) {
  if (!onClick) return;
  // The clicked signal is not sent by setChecked, so a choice set by the program does not call
  // onClick. Extras report their index too.
  for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    QObject::connect(options_[static_cast<size_t>(i)], &QRadioButton::clicked, frame_, [onClick, i] { onClick(i); });
}

// Indexes unchecked: options_ must hold at least GameCount buttons.
std::array<QRadioButton*, GameCount> GameSwitch::gameOptions() const {
  std::array<QRadioButton*, GameCount> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = options_[i];
  return out;
}

GameKind GameSwitch::game() const { return checkedGame(options_); }

// Looks only at the first GameCount options, so a checked extra, like no choice at all, gives the
// fallback.
GameKind checkedGame(std::span<QRadioButton* const> options, GameKind fallback) {
  for (int i = 0; i < GameCount && i < static_cast<int>(options.size()); ++i)
    if (options[static_cast<size_t>(i)]->isChecked()) return gameAt(i);
  return fallback;
}

}  // namespace tovak::widgets
