#pragma once
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "statements/ReportGrid.h"
#include "statements/SummarySettlement.h"
#include "widgets/FlexGrid.h"

namespace tovak::statements::ui {

// Pieces both summary screens build their pages and bars from.

// Captions of the page option boxes Check1..Check7.
extern const std::array<const char*, 7> CheckCaptions;

QFont pageFont(double points = 12);
QLabel* label(QWidget* parent, const QString& text, const QRect& twips, double points = 12);
QPushButton* button(QWidget* parent, const QString& name, const QString& text);
// The date and time as the print-time line shows them.
QString now();
void place(QWidget* w, int left, int top, int width, int height);
// A grid of the page: header row 0, fixed column 0, the design widths.
widgets::FlexGrid* pageGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths);
// The model's texts and colours into a grid.
void fill(widgets::FlexGrid* g, const ReportGrid& rows);
// A settlement value cell in row 1: the text as the display format shows it, its colour.
void setValueCell(widgets::FlexGrid* g, int col, const MarkedCell& cell, const QString& format);

}  // namespace tovak::statements::ui
