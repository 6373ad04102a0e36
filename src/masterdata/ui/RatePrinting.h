#pragma once
#include <QString>

class QWidget;

#include "core/Result.h"
#include "masterdata/RatePrintouts.h"
#include "widgets/RuledLayouts.h"

namespace tovak::masterdata::ui {

// Prints one rate page: the ruled layout, then the texts, on one A4 sheet of the default
// printer, or, where no printer is set up, into a PDF file named for the report (or pdfPath).
Status printRatePage(QWidget* screen, const PrintPage& page, const widgets::RuledLayout& layout, const QString& report,
                     const QString& dataFolder, const QString& pdfPath);

}  // namespace tovak::masterdata::ui
