#include "widgets/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

using namespace tovak::widgets;
using K = ControlKind;

// A list of controls becomes those controls, at their places, inside the frame named.
TEST(FormLayout, EachKindAtItsPlaceAndInItsFrame) {
  QWidget form;
  const FormControls c(&form, {
                                  {K::Button, "Command1", "更新(&U)", 240, 240, 975, 375},
                                  {K::Label, nullptr, "編號:", 120, 720, 600, 300},
                                  {K::ReadOnlyBox, "Text5", "對照表", 5160, 600, 1440, 240},
                                  {K::Box, "Text2", nullptr, 720, 720, 1335, 330},
                                  {K::Frame, "Frame1", "輸入種類", 120, 1480, 8760, 700},
                                  {K::Option, "Option1", "539", 240, 280, 1900, 360, "Frame1"},
                                  {K::Check, "Check1", "互碰", 300, 300, 900, 300, "Frame1"},
                                  {K::Combo, "Combo1", nullptr, 960, 2280, 1335, 330},
                                  {K::Grid, "Grid1", nullptr, 0, 3000, 6000, 3000},
                              });
  auto* button = c.get<QPushButton>("Command1");
  EXPECT_EQ(button->text(), "更新(&U)");
  EXPECT_EQ(button->geometry(), twipsRect(240, 240, 975, 375));
  EXPECT_FALSE(button->autoDefault());  // Enter in a box never presses it

  auto* header = c.get<QLineEdit>("Text5");
  EXPECT_TRUE(header->isReadOnly());
  EXPECT_EQ(header->text(), "對照表");
  EXPECT_FALSE(c.get<QLineEdit>("Text2")->isReadOnly());

  const QList<QLabel*> labels = form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), "編號:");
  EXPECT_EQ(labels[0]->geometry(), twipsRect(120, 720, 600, 300));

  auto* frame = c.get<QGroupBox>("Frame1");
  EXPECT_EQ(frame->title(), "輸入種類");
  auto* option = c.get<QRadioButton>("Option1");
  EXPECT_EQ(option->parentWidget(), frame);
  EXPECT_EQ(option->geometry(), twipsRect(240, 280, 1900, 360));
  EXPECT_EQ(c.get<QCheckBox>("Check1")->parentWidget(), frame);
  EXPECT_EQ(c.get<QComboBox>("Combo1")->objectName(), "Combo1");

  auto* grid = c.get<FlexGrid>("Grid1");
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(c.widget("Nothing"), nullptr);
}
