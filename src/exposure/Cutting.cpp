/*
 * Moves or copies entries from the exposure list to the cut list, by quantity, by key text or by
 * selection. Each cut asks for its answer first and checks it before touching either list, so a
 * cancelled or refused prompt leaves both as they were. Cut rows are appended without looking for
 * an equal key, so one key can stand in the cut list several times.
 */
#include "exposure/Cutting.h"

#include <cmath>

#include "core/Numbers.h"
#include "exposure/NumberTexts.h"

namespace tovak::exposure {

namespace {
const QString LevelPrompt = QStringLiteral("幾碰以上輸出");
const QString NumberPrompt = QStringLiteral("包含什麼號碼切出");
const QString Title = QStringLiteral("輸入");

// A typed number: blanks around it allowed, nothing else.
std::optional<double> typedNumber(const QString& answer) { return TypedNumber(answer); }

// A part of a key: digits and the separators keys hold ("01-02", "01,05").
bool keyPart(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('-') && c != QLatin1Char(',')) return false;
  return true;
}
}  // namespace

Error notANumber() { return Error{QStringLiteral("請輸入數字"), QStringLiteral("訊息"), Icon::Exclamation}; }

CutResult CutExcessByQuantity(EntryList& exposure, EntryList& cut, bool showBelow, const AskText& ask) {
  const auto answer = ask(LevelPrompt, Title);
  if (!answer) return false;
  const auto typed = typedNumber(*answer);
  if (!typed) return notANumber();
  // Level and quantities are compared in single precision, so a stored 10.1 equals a typed 10.1
  // and stays put.
  const float level = static_cast<float>(*typed);
  const double levelValue = SingleValue(level);
  for (qsizetype i = 0; i < exposure.size(); ++i) {
    Entry& e = exposure.at(i);
    const float quantity = static_cast<float>(e.quantity);
    // At level 10 a quantity of 12.5 sends 2.5 to the cut list and keeps 10. An entry below the
    // level is only copied and keeps its quantity; one exactly at the level is left alone.
    if (quantity > level) {
      cut.append(e.key, Round(e.quantity - static_cast<double>(level), 3));
      e.quantity = levelValue;
    } else if (quantity < level && showBelow && e.quantity != 0) {
      cut.append(e.key, Round(e.quantity, 3));
    }
  }
  return true;
}

CutResult CutEntriesByNumber(EntryList& exposure, EntryList& cut, const AskText& ask) {
  const auto answer = ask(NumberPrompt, Title);
  if (!answer) return false;
  if (!keyPart(*answer)) return notANumber();
  for (qsizetype i = 0; i < exposure.size(); ++i) {
    Entry& e = exposure.at(i);
    // This is a plain text search, so "1" finds 01-02 as well as 10-23.
    if (!e.key.contains(*answer)) continue;
    cut.append(e.key, Round(e.quantity, 4));
    e.quantity = 0;
  }
  // Runs from the end so that a removal shifts only rows already visited. Entries that stood at 0
  // before the cut go too.
  for (qsizetype i = exposure.size() - 1; i >= 0; --i)
    if (exposure.at(i).quantity == 0) exposure.removeAt(i);
  return true;
}

CutResult CutChosenEntries(const EntryList& exposure, EntryList& cut, const AskText& ask) {
  const auto answer = ask(LevelPrompt, Title);
  if (!answer) return false;
  const auto typed = typedNumber(*answer);
  if (!typed) return notANumber();
  // Rounded to a whole number first, so a typed 0.3 becomes 0 and adds nothing.
  const double n = Round(*typed, 0);
  if (n == 0) return true;
  for (const Entry& e : exposure.rows())
    if (e.selected) cut.append(e.key, n);
  return true;
}

void RemoveChosenCutEntries(EntryList& cut) {
  for (qsizetype i = cut.size() - 1; i >= 0; --i)
    if (cut.at(i).selected) cut.removeAt(i);
}

}  // namespace tovak::exposure
