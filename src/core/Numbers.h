#pragma once
#include <QString>

#include <optional>

namespace tovak {

// The round operation: n decimal places, an exact half (of the binary value) to the even digit.
double Round(double x, int decimals);

// The whole number nearest x, an exact half to the even one (as a number typed into a box is
// taken as a whole number); 0 for not-a-number, and held within 9e18 either side.
qint64 WholeNumber(double x);

// Money in whole ten-thousandths, for sums that must come out exact: an amount to its nearest
// unit (a half away from zero) and back.
qint64 MoneyUnits(double x);
double MoneyFromUnits(qint64 units);
// Ten-thousandths rounded to `places` decimals (0 to 4), an exact half to the even digit.
qint64 RoundMoneyUnits(qint64 units, int places);

// Text through a number format such as "0", "0.0", "0.000": the value is first taken to
// 15 significant digits, then rounded half away from zero to the pattern's decimals.
QString FormatNumber(double x, const QString& pattern);
// A value passed through a format and read back.
double ThroughFormat(double x, const QString& pattern);

// The numeric value of a stored text: its leading decimal number ("." as the point,
// blanks ignored), 0 when it has none.
double NumericValue(const QString& text);

// A number typed into a box: blanks around it, an optional sign, then digits with at most one
// decimal point (".5" and "5." too). nullopt for anything else: the empty text, "inf", "nan",
// exponents, thousands separators, a lone sign or point. Every number box reads through it
// (with the column's own limits in db/TypedText).
std::optional<double> TypedNumber(const QString& text);

// Short decimal text: up to 15 significant digits, no grouping, no trailing zeros,
// no point for whole numbers, no "0" before the point between -1 and 1 (".5", "-.5").
QString NumberText(double x);
// The same text with a "0" before the point between -1 and 1 ("0.5", "-0.5").
QString DecimalText(double x);
// NumberText with one blank in front of a value that is not negative (" 50", " .5", " 0", "-3").
QString SignedNumberText(double x);

// A grid's "#,###" / "#,###.##" display: thousands grouped, rounded half away from zero to
// at most maxDecimals, no trailing zeros or point; zero shows as "0".
QString GroupedNumber(double x, int maxDecimals);
// GroupedNumber, but a value that rounds to 0 shows nothing.
QString GroupedText(double x, int maxDecimals);
// The "#,###.###" form of the rate grids: GroupedNumber with no "0" before the point
// (".52", "-.5", "1,500.5"); zero shows as "0".
QString GroupedPointNumber(double x, int maxDecimals);
// A cell text as a grid's display format ("#,###", "#,###.##", "#,####") shows it: a number
// through GroupedNumber with the format's decimals; any other text, or no format, as it stands.
QString DisplayedAmount(const QString& text, const QString& displayFormat);
// The number a cell's text holds, as text.trimmed().toDouble() reads it; none for any other text.
std::optional<double> TextAmount(const QString& text);
// A number as the display format shows it (the format not empty).
QString DisplayedAmount(double value, const QString& displayFormat);

}  // namespace tovak
