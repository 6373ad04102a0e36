/*
 * Declares the window shared by the four simulators. The variant decides which optional controls
 * exist, the Simulator member holds the values and lists, and the widgets are public so that
 * callers can reach them directly.
 */
#pragma once
#include <QWidget>

#include <array>
#include <functional>

#include "core/GameKind.h"
#include "db/Database.h"
#include "tools/Simulator.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tovak::tools::ui {

// One of the four draw simulators, FRM搖講機1 .. FRM搖講機4 by its variant. Leaving it
// ends the program through endProgram.
class FRM搖講機 : public QWidget {
 public:
  // main and currentGame are kept as references and must outlive the window. currentGame is
  // written as well as read by reference: it receives the game chosen here.
  FRM搖講機(const SimulatorVariant& variant, db::Database& main, GameKind& currentGame,
            std::function<void()> endProgram, RandomSource& random = programRandom(), QWidget* parent = nullptr);

  // Values changed through this reference do not appear in the boxes, which are filled once, at
  // construction.
  Simulator& simulator() { return sim_; }
  bool running() const { return running_; }

  std::array<QTreeWidget*, 7> ListView1{};
  std::array<QLabel*, 2> Label1{};
  // Only 0 and 2 are built; index 1 stays null.
  std::array<QLabel*, 3> Label3{};
  QLabel* Label2;
  QLabel* Label4;
  QLabel* Label6;
  QLabel* Label7;
  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5 = nullptr;  // not on simulator 4
  QPushButton* Command1;
  QPushButton* Command2;
  QGroupBox* Frame4;
  std::array<QPushButton*, 4> Option1{};
  // Null, like Combo1, when the variant has no method box.
  QCheckBox* Check1 = nullptr;
  QComboBox* Combo1 = nullptr;

  struct Places;  // the places of the controls that differ between the screens

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildLists();
  void buildCounters(const Places& places);
  void buildBoxes(const Places& places);
  void buildCommands();
  void buildGameSwitch();
  void buildMethodBox(const Places& places);
  void connectBoxes();
  void Form_Load();
  void Option1_Click();
  bool bindDraws(GameKind game);
  void boxChanged(QString SimulatorBoxes::*box, QLineEdit* edit);
  void Command2_Click();
  void renderLists();
  void renderList(int index);

  Simulator sim_;
  db::Database& main_;
  GameKind& currentGame_;
  std::function<void()> endProgram_;
  // True while the loop of Command2_Click() runs.
  bool running_ = false;
  // Set by closeEvent() and not cleared again.
  bool closing_ = false;
};

}  // namespace tovak::tools::ui
