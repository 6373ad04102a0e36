#pragma once
#include <QHash>
#include <QString>

#include <vector>

#include "exposure/EntryList.h"

namespace tovak::exposure {

// One credit source of an entry: a customer page and the amount it credited.
struct SourcePair {
  QString label;
  double amount = 0;
};

// The exposure list with its total and the sources of every entry. Sources are held as
// (label, amount) records, so a name holding "," cannot be mistaken for a separator.
class ExposureBook {
 public:
  // The exposure list; its first header click sorts ascending.
  EntryList list{false};
  double total = 0;      // the exposure total shown after "碰數合計:"
  bool queried = false;  // a query has run

  // Start of a query: entries, total and sources are emptied.
  void clear();

  // Adds the amount rounded to d places to the entry (appended when new) and to the total.
  void CreditExposureEntry(const QString& key, double amount, int d);
  // Adds the amount to the key's source pair of label.
  void RecordExposureSource(const QString& key, const QString& label, double amount, int d);
  void CreditExposure(const QString& key, double amount, const QString& label, int d);

  // The pairs of a key in the order their labels first credited it; empty when none.
  const std::vector<SourcePair>& sources(const QString& key) const;
  // label,amount,label,amount, ... ending in ",": for display only.
  QString SourceText(const QString& key) const;

  // The sources of the selected entry as rows of a list (label, amount to 3 places); no
  // rows before a query or with no entry selected.
  std::vector<Entry> ShowEntrySources() const;

 private:
  struct Record {
    std::vector<SourcePair> pairs;
    std::vector<qint32> labelIds;  // beside pairs: the label of each pair as a number
    qsizetype roundedUpTo = 0;  // pairs before this one already hold d places
    qsizetype entry = -1;       // the key's list row when last credited; checked before use
  };
  Record& recordOf(const QString& key, qsizetype& index);
  void creditEntryAt(qsizetype i, const QString& key, double amount, int d);
  void addToPair(Record& record, qsizetype r, const QString& label, double amount, int d);
  qint32 labelId(const QString& label);
  std::vector<Record> records_;
  QHash<QString, qsizetype> recordIndex_;
  // Labels as numbers, so a credit compares and hashes no label text; the last label is
  // kept as rows credit many keys in turn.
  QHash<QString, qint32> labelIds_;
  QString lastLabel_;
  qint32 lastLabelId_ = -1;
  // (record, label number) to the pair's position, so a credit never scans the pairs.
  QHash<quint64, qsizetype> pairIndex_;
};

// A customer page as it names its credits: name "(" page ")".
QString SourceLabel(const QString& customerName, int page);

}  // namespace tovak::exposure
