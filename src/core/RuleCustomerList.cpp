/*
 * Turns a list text such as ";12,A;13,B" into code and name entries and back, and answers whether
 * it lists a code. Both parsers skip the piece before the first ";", and text() writes through
 * entryText, so each entry leaves with a comma even if it came in without one. A cover object
 * reads the codes of one text into a set up front and goes back to the plain substring test for a
 * code that no set entry can equal.
 */
#include "core/RuleCustomerList.h"

#include <QStringList>

namespace tovak {

RuleCustomerList RuleCustomerList::parse(const QString& text) {
  RuleCustomerList out;
  const QStringList parts = text.split(QLatin1Char(';'));
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // Only the first comma divides: ";12,A,B" gives the name "A,B" here and "A" in parseListed.
    const qsizetype comma = part.indexOf(QLatin1Char(','));
    if (comma < 0)
      out.entries_.push_back({part, QString()});
    else
      out.entries_.push_back({part.left(comma), part.mid(comma + 1)});
  }
  return out;
}

RuleCustomerList RuleCustomerList::parseListed(const QString& text) {
  RuleCustomerList out;
  const QStringList parts = text.split(QLatin1Char(';'));
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QStringList pieces = parts[i].split(QLatin1Char(','));
    if (pieces.size() < 2) continue;
    out.entries_.push_back({pieces[0], pieces[1]});
  }
  return out;
}

QString RuleCustomerList::entryText(const QString& code, const QString& name) {
  return QLatin1Char(';') + code + QLatin1Char(',') + name;
}

bool RuleCustomerList::covers(const QString& text, const QString& code) {
  // The two separators keep code "1" from matching inside ";11,A".
  return text.contains(QLatin1Char(';') + code + QLatin1Char(','));
}

RuleCustomerCover::RuleCustomerCover(const QString& text) : text_(text) {
  // Each ";" followed by a "," before the next ";" starts the entry of the code between them.
  for (qsizetype at = text.indexOf(QLatin1Char(';')); at >= 0;) {
    const qsizetype next = text.indexOf(QLatin1Char(';'), at + 1);
    const qsizetype comma = text.indexOf(QLatin1Char(','), at + 1);
    if (comma >= 0 && (next < 0 || comma < next)) codes_.insert(text.mid(at + 1, comma - at - 1));
    at = next;
  }
}

bool RuleCustomerCover::covers(const QString& code) const {
  // Such a code can match across a border: "12,A;13" is covered by ";12,A;13,B", though no single
  // entry has it.
  if (code.contains(QLatin1Char(';')) || code.contains(QLatin1Char(','))) return RuleCustomerList::covers(text_, code);
  return codes_.contains(code);
}

bool RuleCustomerList::hasEntry(const QString& code, const QString& name) const {
  for (const Entry& e : entries_)
    if (e.code == code && e.name == name) return true;
  return false;
}

QString RuleCustomerList::text() const {
  QString out;
  for (const Entry& e : entries_) out += entryText(e.code, e.name);
  return out;
}

void RuleCustomerList::append(const QString& code, const QString& name) { entries_.push_back({code, name}); }

std::optional<RuleCustomerList::Entry> RuleCustomerList::findByCode(const QString& code) const {
  for (const Entry& e : entries_)
    if (e.code == code) return e;
  return std::nullopt;
}

int RuleCustomerList::renameCode(const QString& code, const QString& name) {
  int n = 0;
  for (Entry& e : entries_)
    if (e.code == code && e.name != name) {
      e.name = name;
      ++n;
    }
  return n;
}

// Entries are not merged, so two may share a code afterwards; findByCode then gives the first of
// them.
int RuleCustomerList::recode(const QString& code, const QString& to) {
  int n = 0;
  for (Entry& e : entries_)
    if (e.code == code && code != to) {
      e.code = to;
      ++n;
    }
  return n;
}

}  // namespace tovak
