/*
 * Checks that a record navigator keeps its current row, its buttons and its bound fields in step
 * with a model. The fixture fills three rows and binds a line edit to column 0 and a check box to
 * column 1. A move loads the row into the fields, and an edit goes straight to the current row of
 * the model.
 */
#include "widgets/RecordNavigator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tovak::widgets;

namespace {

struct Navigator : ::testing::Test {
  Navigator() {
    const char* names[] = {"amy", "bob", "cat"};
    for (int r = 0; r < 3; ++r) {
      model.setItem(r, 0, new QStandardItem(QString::fromLatin1(names[r])));
      auto* flagItem = new QStandardItem;
      flagItem->setData(r == 1, Qt::EditRole);
      model.setItem(r, 1, flagItem);
    }
    nav.setModel(&model);
    nav.bindField(&name, 0);
    nav.bindField(&flag, 1);
  }
  // Declared before nav and so destroyed after it, as nav is given this model's address.
  QStandardItemModel model;
  RecordNavigator nav;
  QLineEdit name;
  QCheckBox flag;
};

TEST_F(Navigator, ArrowsMoveAndFieldsFollow) {
  struct Step {
    int button;
    int row;
    const char* name;
    bool flag;
  };
  // Buttons 0 to 3 go to the first, previous, next and last row; next on the last row and previous
  // on the first stay put.
  const Step steps[] = {{3, 2, "cat", false}, {2, 2, "cat", false}, {1, 1, "bob", true},
                        {0, 0, "amy", false}, {1, 0, "amy", false}, {2, 1, "bob", true}};
  EXPECT_EQ(nav.currentRow(), 0);
  EXPECT_EQ(name.text(), "amy");
  for (const Step& s : steps) {
    nav.buttons[s.button]->click();
    EXPECT_EQ(nav.currentRow(), s.row) << s.button;
    EXPECT_EQ(name.text(), s.name) << s.button;
    EXPECT_EQ(flag.isChecked(), s.flag) << s.button;
  }
}

TEST_F(Navigator, EditsGoBackToTheCurrentRowOnly) {
  nav.moveLast();
  name.setText(QStringLiteral("cathy"));
  flag.setChecked(true);
  EXPECT_EQ(model.item(2, 0)->text(), "cathy");
  EXPECT_TRUE(model.item(2, 1)->data(Qt::EditRole).toBool());
  EXPECT_EQ(model.item(1, 0)->text(), "bob");
  nav.moveFirst();
  EXPECT_EQ(name.text(), "amy");
  EXPECT_EQ(model.item(2, 0)->text(), "cathy");
  // A change made in the model shows in the field.
  model.item(0, 0)->setText(QStringLiteral("ann"));
  EXPECT_EQ(name.text(), "ann");
}

TEST_F(Navigator, EmptyModelHasNoRowAndClearsTheFields) {
  int announced = 0;
  QObject::connect(&nav, &RecordNavigator::currentRowChanged, [&](int row) { announced = row; });
  // Nothing is called on nav: removing the rows from the model must itself lead to row -1 and the
  // signal.
  model.removeRows(0, 3);
  EXPECT_EQ(nav.currentRow(), -1);
  EXPECT_EQ(announced, -1);
  EXPECT_TRUE(name.text().isEmpty());
  EXPECT_FALSE(nav.buttons[2]->isEnabled());
  name.setText(QStringLiteral("nobody"));  // no row to write to
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
