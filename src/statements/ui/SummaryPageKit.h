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

// Pieces both summary screens build their pages and bars from, beside StatementPageParts.h.

// Captions of the page option boxes Check1..Check7.
extern const std::array<const char*, 7> CheckCaptions;

void place(QWidget* w, int left, int top, int width, int height);
// A summary grid: a little under the page's 12 points, so that a full page of rows fits the sheet.
widgets::FlexGrid* summaryGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths);
// The model's texts and colours into a grid.
void fill(widgets::FlexGrid* g, const ReportGrid& rows);
// A settlement value cell in row 1: the text as the display format shows it, its colour.
void setValueCell(widgets::FlexGrid* g, int col, const MarkedCell& cell, const QString& format);

}  // namespace tovak::statements::ui
