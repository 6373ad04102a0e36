#include "core/Numbers.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tovak {

double Round(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  // long double keeps the product of the binary value exact enough to see a true half.
  // Powers of ten up to 10^18 are exact in long double; a table spares the pow call.
  static constexpr long double Powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                           1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
  const long double scale = decimals >= 0 && decimals <= 18 ? Powers[decimals] : std::pow(10.0L, decimals);
  const long double scaled = static_cast<long double>(x) * scale;
  const long double floorPart = std::floor(scaled);
  const long double diff = scaled - floorPart;
  long double r;
  if (diff > 0.5L)
    r = floorPart + 1;
  else if (diff < 0.5L)
    r = floorPart;
  else
    r = std::fmod(floorPart, 2.0L) == 0 ? floorPart : floorPart + 1;
  return static_cast<double>(r / scale);
}

qint64 MoneyUnits(double x) { return std::llround(x * 1e4); }

double MoneyFromUnits(qint64 units) { return static_cast<double>(units) / 1e4; }

qint64 WholeNumber(double x) {
  if (std::isnan(x)) return 0;
  constexpr double lim = 9.0e18;
  if (x >= lim) return static_cast<qint64>(lim);
  if (x <= -lim) return -static_cast<qint64>(lim);
  return static_cast<qint64>(std::nearbyint(x));  // the default rounding mode: a half to even
}

qint64 RoundMoneyUnits(qint64 units, int places) {
  qint64 step = 1;
  for (int i = places; i < 4; ++i) step *= 10;
  qint64 q = units / step, rest = units % step;
  if (rest < 0) {
    rest += step;
    --q;
  }
  if (2 * rest > step || (2 * rest == step && q % 2 != 0)) ++q;
  return q * step;
}

namespace {
int patternDecimals(const QString& pattern) {
  const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
  return dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1);
}

// The pattern's text of a finite x into out: |x| taken to 15 significant digits (as "%.14e"
// gives them), rounded half away from zero to `decimals`, "-" only before a value not zero.
// Built in a char buffer: the check passes every stake and running total through it.
void formatInto(double x, int decimals, std::string& out) {
  char sci[40];
  const auto written = std::to_chars(sci, sci + sizeof sci, std::fabs(x), std::chars_format::scientific, 14);
  const char* e = std::find(sci, written.ptr, 'e') + 1;
  if (*e == '+') ++e;
  int exponent = 0;
  std::from_chars(e, written.ptr, exponent);
  char digits[15];
  digits[0] = sci[0];
  std::copy(sci + 2, sci + 16, digits + 1);
  // Value = 0.d1d2...d15 * 10^(exponent+1). Keep digits up to 10^-decimals.
  const int keep = exponent + 1 + decimals;
  out.clear();
  bool roundUp = false;
  if (keep > 0) {
    out.append(digits, static_cast<size_t>(std::min(keep, 15)));
    if (keep > 15)
      out.append(static_cast<size_t>(keep - 15), '0');
    else if (keep < 15)
      roundUp = digits[keep] >= '5';
  } else {
    roundUp = keep == 0 && digits[0] >= '5';
  }
  if (roundUp) {
    int i = static_cast<int>(out.size()) - 1;
    while (i >= 0 && out[static_cast<size_t>(i)] == '9') out[static_cast<size_t>(i--)] = '0';
    if (i >= 0)
      ++out[static_cast<size_t>(i)];
    else
      out.insert(out.begin(), '1');
  }
  // At least one digit before the point, and no zeros in front of the first.
  const auto fraction = static_cast<size_t>(decimals);
  if (out.size() < fraction + 1) out.insert(0, fraction + 1 - out.size(), '0');
  size_t lead = 0;
  while (lead + 1 < out.size() - fraction && out[lead] == '0') ++lead;
  out.erase(0, lead);
  if (decimals > 0) out.insert(out.size() - fraction, 1, '.');
  if (x < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
}
}  // namespace

QString FormatNumber(double x, const QString& pattern) {
  if (!std::isfinite(x)) return QString::number(x);
  std::string out;
  formatInto(x, patternDecimals(pattern), out);
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

double ThroughFormat(double x, const QString& pattern) {
  if (!std::isfinite(x)) return FormatNumber(x, pattern).toDouble();
  std::string out;
  formatInto(x, patternDecimals(pattern), out);
  double v = 0;
  // A text past a double's range is read as Qt reads it (as infinite).
  if (std::from_chars(out.data(), out.data() + out.size(), v).ec != std::errc())
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size())).toDouble();
  return v;
}

double NumericValue(const QString& text) {
  std::string s;
  int i = 0;
  const int n = static_cast<int>(text.size());
  auto skipBlanks = [&] {
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  };
  skipBlanks();
  if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
    s.push_back(static_cast<char>(text[i].unicode()));
    ++i;
  }
  bool seenPoint = false, seenDigit = false;
  qint64 whole = 0;  // the digits while they are a whole number of at most 15 digits
  int digits = 0;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
    if (c.unicode() >= '0' && c.unicode() <= '9') {
      s.push_back(static_cast<char>(c.unicode()));
      seenDigit = true;
      if (++digits <= 15) whole = whole * 10 + (c.unicode() - '0');
    } else if (c == QLatin1Char('.') && !seenPoint) {
      s.push_back('.');
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0.0;
  // Such a number is exact in a double, as strtod would give it; posting reads a dozen a side.
  if (!seenPoint && digits <= 15) return s.front() == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);
  return std::strtod(s.c_str(), nullptr);
}

std::optional<double> TypedNumber(const QString& text) {
  const QString t = text.trimmed();
  std::string s;
  s.reserve(static_cast<size_t>(t.size()));
  bool digit = false, point = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if ((c == u'-' || c == u'+') && i == 0) {
      if (c == u'-') s.push_back('-');
    } else if (c >= u'0' && c <= u'9') {
      s.push_back(static_cast<char>(c));
      digit = true;
    } else if (c == u'.' && !point) {
      s.push_back('.');
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double v = 0;
  // from_chars reads "." whatever the locale; past a double's range it says so.
  const auto [end, fault] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (fault != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString NumberText(double x) {
  if (x == 0) return QStringLiteral("0");
  // A whole number under 15 digits is its digits: the general form below is the costly part
  // of a grid of tens of thousands of amounts.
  if (std::abs(x) < 1e15 && x == std::trunc(x)) return QString::number(static_cast<qint64>(x));
  QString s = QString::number(x, 'g', 15);
  if (s.contains(QLatin1Char('e'))) {
    // Keep plain decimal form for the magnitudes money can take.
    s = QString::number(x, 'f', 15);
    if (s.contains(QLatin1Char('.'))) {
      while (s.endsWith(QLatin1Char('0'))) s.chop(1);
      if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
  }
  if (s.startsWith(QLatin1String("0.")))
    s.remove(0, 1);
  else if (s.startsWith(QLatin1String("-0.")))
    s.remove(1, 1);
  return s;
}

QString DecimalText(double x) {
  QString s = NumberText(x);
  if (s.startsWith(QLatin1Char('.')))
    s.prepend(QLatin1Char('0'));
  else if (s.startsWith(QLatin1String("-.")))
    s.insert(1, QLatin1Char('0'));
  return s;
}

QString GroupedText(double x, int maxDecimals) {
  const QString t = GroupedNumber(x, maxDecimals);
  return t == QStringLiteral("0") ? QString() : t;  // FormatNumber writes no "-0"
}

QString SignedNumberText(double x) { return x < 0 ? NumberText(x) : QLatin1Char(' ') + NumberText(x); }

std::optional<double> TextAmount(const QString& text) {
  // Digits with an optional minus sign, up to 15 of them, are read here: exact in a double, as
  // the locale's parser reads them, at a fraction of its cost.
  qsizetype i = 0, n = text.size();
  while (i < n && text[i].isSpace()) ++i;
  while (n > i && text[n - 1].isSpace()) --n;
  const bool negative = i < n && text[i] == QLatin1Char('-');
  const qsizetype digits = n - i - (negative ? 1 : 0);
  if (digits > 0 && digits <= 15) {
    qint64 v = 0;
    qsizetype k = negative ? i + 1 : i;
    for (; k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9'; ++k) v = v * 10 + (text[k].unicode() - '0');
    if (k == n) return negative ? -static_cast<double>(v) : static_cast<double>(v);
  }
  bool number = false;
  const double v = text.trimmed().toDouble(&number);
  if (!number) return std::nullopt;
  return v;
}

QString DisplayedAmount(double value, const QString& displayFormat) {
  const qsizetype point = displayFormat.indexOf(QLatin1Char('.'));
  return GroupedNumber(value, point < 0 ? 0 : int(displayFormat.size() - point - 1));
}

QString DisplayedAmount(const QString& text, const QString& displayFormat) {
  if (displayFormat.isEmpty()) return text;
  const auto v = TextAmount(text);
  return v ? DisplayedAmount(*v, displayFormat) : text;
}

QString GroupedNumber(double x, int maxDecimals) {
  if (std::abs(x) < 1e15 && x == std::trunc(x)) {
    // A whole number shows its digits grouped whatever the decimals allowed, written
    // straight: a grid of a year's amounts shows tens of thousands of them.
    char out[32];
    int at = sizeof out;
    const bool negative = x < 0;
    auto v = static_cast<std::uint64_t>(std::abs(x));
    for (int digits = 0; digits == 0 || v > 0; ++digits, v /= 10) {
      if (digits > 0 && digits % 3 == 0) out[--at] = ',';
      out[--at] = static_cast<char>('0' + v % 10);
    }
    if (negative) out[--at] = '-';
    return QString::fromLatin1(out + at, static_cast<qsizetype>(sizeof out) - at);
  }
  QString text = FormatNumber(
      x, maxDecimals > 0 ? QStringLiteral("0.") + QString(maxDecimals, QLatin1Char('0')) : QStringLiteral("0"));
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative) text.remove(0, 1);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  for (qsizetype i = (point < 0 ? text.size() : point) - 3; i > 0; i -= 3) text.insert(i, QLatin1Char(','));
  return negative ? QLatin1Char('-') + text : text;
}

QString GroupedPointNumber(double x, int maxDecimals) {
  QString text = GroupedNumber(x, maxDecimals);
  if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
  if (text.startsWith(QStringLiteral("-0."))) text.remove(1, 1);
  return text;
}

}  // namespace tovak
