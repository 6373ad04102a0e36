#pragma once
#include <QString>

#include "core/Result.h"
#include "masterdata/RatePrintouts.h"
#include "widgets/RuledLayouts.h"

namespace tovak::masterdata::ui {

// Prints one rate page: the ruled layout, then the texts, on one A4 sheet of the default
// printer, or into the PDF file pdfPath where no printer is set up.
Status printRatePage(const PrintPage& page, const widgets::RuledLayout& layout, const QString& pdfPath);

}  // namespace tovak::masterdata::ui
