#pragma once
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "core/GameKind.h"

class QGroupBox;
class QRadioButton;
class QWidget;

namespace tovak::widgets {

// Option i's rectangle in twips inside whatever holds the options.
using OptionPlace = std::function<QRect(int)>;
// A row of options: the first at (left, top), each pitch further right, all width x height.
OptionPlace optionRow(int left, int top, int pitch, int width, int height);

// The captions of a game switch: one per game, then any further choices a screen adds.
QStringList gameSwitchCaptions(const QStringList& extra = {});

// The frame of a game switch, "輸入種類", its caption red on most screens.
enum class FrameCaption { Red, Plain };
QGroupBox* gameSwitchFrame(QWidget* parent, const QRect& twips, FrameCaption caption = FrameCaption::Red);

// The options of a game switch ("539", "天天樂", "大樂透", "六合", then extra) made in holder
// and placed from twips; named objectName.arg(i) when a name pattern is given.
template <class Button>
std::vector<Button*> makeGameOptions(QWidget* holder, const OptionPlace& place, const QString& objectName = {},
                                     const QStringList& extra = {});

// The game switch most screens show: its frame and its options, onClick told the index clicked.
struct GameSwitchLook {
  GameSwitchLook(QString name = {}, FrameCaption frame = FrameCaption::Red, QStringList more = {})
      : objectName(std::move(name)), caption(frame), extra(std::move(more)) {}
  QString objectName;  // e.g. "Option1_%1"; empty leaves the options unnamed
  FrameCaption caption;
  QStringList extra;  // choices after the four games
};
class GameSwitch {
 public:
  GameSwitch(QWidget* parent, const QRect& frameTwips, const OptionPlace& place, const GameSwitchLook& look = {},
             const std::function<void(int)>& onClick = {});
  QGroupBox* frame() const { return frame_; }
  const std::vector<QRadioButton*>& options() const { return options_; }
  QRadioButton* option(int i) const { return options_.at(static_cast<size_t>(i)); }
  std::array<QRadioButton*, GameCount> gameOptions() const;  // the four games' options
  GameKind game() const;

 private:
  QGroupBox* frame_;
  std::vector<QRadioButton*> options_;
};

// The game whose option is checked; fallback when none of the four is.
GameKind checkedGame(std::span<QRadioButton* const> options, GameKind fallback = GameKind::Jin539);

}  // namespace tovak::widgets
