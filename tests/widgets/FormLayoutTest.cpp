/*
 * Checks that FormControls turns a list of places into real Qt widgets. An entry gives a kind, a
 * name, a text and a rectangle in twips, and may name the container its widget goes into; the
 * tests then fetch the widgets by key and compare type, parent, geometry and text. A further list
 * can be added to the same object later, and its widgets follow those made in between.
 */
#include "widgets/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "widgets/FlexGrid.h"
#include "widgets/NameBox.h"
#include "widgets/Twips.h"

using namespace tovak::widgets;
using K = ControlKind;

// A list of controls becomes those controls, at their places, inside the frame named.
TEST(FormLayout, EachKindAtItsPlaceAndInItsFrame) {
  QWidget form;
  // The fields are kind, object name, text, left, top, width and height, then optionally the
  // container and a lookup key. Without a key the object name serves for lookup; the label in
  // Frame1 has no name, so Label4 is its key. Frame1 and Panel1 stand before the controls they
  // hold.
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
                                  {K::VScroll, "VScroll1", nullptr, 6000, 3000, 255, 330},
                                  {K::EditCombo, "Combo5", nullptr, 6300, 3000, 2000, 330},
                                  {K::Panel, "Panel1", nullptr, 0, 6000, 2400, 400},
                                  {K::Option, "Option2", "付款", 1200, 0, 1100, 360, "Panel1"},
                                  {K::Label, nullptr, "xx", 120, 620, 450, 300, "Frame1", "Label4"},
                                  {K::NameBox, "Text8", nullptr, 2760, 600, 1095, 375},
                              });
  auto* button = c.get<QPushButton>("Command1");
  EXPECT_EQ(button->text(), "更新(&U)");
  EXPECT_EQ(button->geometry(), twipsRect(240, 240, 975, 375));
  EXPECT_FALSE(button->autoDefault());  // Enter in a box never presses it

  auto* header = c.get<QLineEdit>("Text5");
  EXPECT_TRUE(header->isReadOnly());
  // The text field is used by kind: the caption of a button, the content of a read-only box, the
  // title of a frame.
  EXPECT_EQ(header->text(), "對照表");
  EXPECT_FALSE(c.get<QLineEdit>("Text2")->isReadOnly());

  // The search stops at direct children because the label keyed Label4 lives in Frame1 and would
  // make the count two.
  const QList<QLabel*> labels = form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), "編號:");
  EXPECT_EQ(labels[0]->geometry(), twipsRect(120, 720, 600, 300));

  auto* frame = c.get<QGroupBox>("Frame1");
  EXPECT_EQ(frame->title(), "輸入種類");
  auto* option = c.get<QRadioButton>("Option1");
  EXPECT_EQ(option->parentWidget(), frame);
  // Qt geometry is relative to the parent, so 240, 280 counts from the corner of the frame, not of
  // the form.
  EXPECT_EQ(option->geometry(), twipsRect(240, 280, 1900, 360));
  EXPECT_EQ(c.get<QCheckBox>("Check1")->parentWidget(), frame);
  EXPECT_EQ(c.get<QComboBox>("Combo1")->objectName(), "Combo1");

  auto* grid = c.get<FlexGrid>("Grid1");
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  auto* spinner = c.get<QScrollBar>("VScroll1");
  EXPECT_EQ(spinner->orientation(), Qt::Vertical);
  EXPECT_EQ(spinner->geometry(), twipsRect(6000, 3000, 255, 330));
  EXPECT_TRUE(c.get<QComboBox>("Combo5")->isEditable());
  EXPECT_FALSE(c.get<QComboBox>("Combo1")->isEditable());
  EXPECT_EQ(c.get<QRadioButton>("Option2")->parentWidget(), c.widget("Panel1"));
  EXPECT_EQ(c.widget("Panel1")->geometry(), twipsRect(0, 6000, 2400, 400));
  // Found by its key, the object without a name as the screen always had it.
  auto* unnamed = c.get<QLabel>("Label4");
  EXPECT_EQ(unnamed->text(), "xx");
  EXPECT_TRUE(unnamed->objectName().isEmpty());
  EXPECT_EQ(c.widget("Nothing"), nullptr);
  auto* name = c.get<QLineEdit>("Text8");
  EXPECT_NE(dynamic_cast<NameBox*>(name), nullptr);  // a long name shows whole while not typed in
  EXPECT_EQ(name->geometry(), twipsRect(2760, 600, 1095, 375));
}

// Controls listed after one of another kind come after it in the tab order, as built by hand.
TEST(FormLayout, AListGoesOnAfterAControlOfAnotherKind) {
  QWidget form;
  static const ControlPlace before[] = {{K::Box, "Text1", nullptr, 0, 0, 600, 300}};
  // The frame has no object name, just the key Frame1, and the box after it finds its container by
  // that key.
  static const ControlPlace after[] = {{K::Frame, nullptr, nullptr, 0, 1200, 2000, 900, nullptr, "Frame1"},
                                       {K::Box, "Text2", nullptr, 60, 300, 600, 300, "Frame1"}};
  FormControls c(&form, before);
  auto* other = new QComboBox(&form);
  c.add(&form, after);
  auto* first = c.get<QLineEdit>("Text1");
  auto* last = c.get<QLineEdit>("Text2");
  EXPECT_EQ(last->parentWidget(), c.widget("Frame1"));
  // The focus chain is a ring, so the walk from Text1 ends at whichever of the two widgets comes
  // first. Qt adds widgets to it as they are created, so a second list built before the combo box
  // would put Text2 in front.
  QWidget* next = first->nextInFocusChain();
  while (next != other && next != last) next = next->nextInFocusChain();
  EXPECT_EQ(next, other);
}
