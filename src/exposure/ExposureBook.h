#pragma once
#include <QHash>
#include <QString>

#include <vector>

#include "exposure/EntryList.h"
#include "exposure/PackedKey.h"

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
  // The exposure list; its first header click sorts ascending. Only the book appends to it.
  EntryList list{false};
  double total = 0;      // the exposure total shown after "碰數合計:"
  bool queried = false;  // a query has run

  // Start of a query: entries, total and sources are emptied.
  void clear();

  // Adds the amount rounded to d places to the entry (appended when new) and to the total.
  void CreditExposureEntry(const QString& key, double amount, int d);
  // Adds the amount to the key's source pair of label.
  void RecordExposureSource(const QString& key, const QString& label, double amount, int d);
  // Both of the above.
  void CreditExposure(const QString& key, double amount, const QString& label, int d);
  // The same for a row's keys of two-digit numbers in turn, with a label by its number:
  // their look-ups overlap and a key's text is written only when its entry is new.
  void CreditExposures(const PackedKey* keys, qsizetype count, double amount, qint32 label, int d);

  // The number standing for a source label in the packed credit.
  qint32 labelId(const QString& label);

  // The pairs of a key in the order their labels first credited it; empty when none. They
  // are worked out from the credits on each call: for one entry at a time.
  std::vector<SourcePair> sources(const QString& key) const;
  // label,amount,label,amount, ... ending in ",": for display only.
  QString SourceText(const QString& key) const;

  // The sources of the selected entry as rows of a list (label, amount to 3 places); no
  // rows before a query or with no entry selected.
  std::vector<Entry> ShowEntrySources() const;

 private:
  // Sources are logged credit by credit and summed only when asked for, so a query
  // touches no more than the key's number and its list row.
  struct Credit {
    qint32 key;
    qint32 label;
    double amount;
  };
  // Held in blocks, so a growing log never moves what it holds.
  static constexpr size_t CreditBlock = 4096;
  void logCredit(qint32 key, qint32 label, double amount, int d);
  // Keys are numbered in the order they first appear.
  qint32 keyIdOf(const QString& key);
  qint32 keyIdOf(PackedKey key);
  qint32 findKeyId(const QString& key) const;
  template <class KeyText>
  void creditEntry(qint32 id, const KeyText& keyText, double rounded, int d);
  void findRows();

  PackedIndex packedIds_;
  QHash<QString, qint32> textIds_;  // keys that do not pack
  // Each key's list row (-1 before its first credit), true while the list keeps the
  // revision it was found at.
  std::vector<qsizetype> rowOf_;
  quint64 rowsRevision_ = 0;
  std::vector<std::vector<Credit>> credits_;
  // The places of the credits from each position of the log on; one entry per change.
  struct Places {
    size_t from;
    int d;
  };
  std::vector<Places> places_;
  std::vector<QString> labels_;
  QHash<QString, qint32> labelIds_;
  qint32 lastLabelId_ = -1;  // rows credit many keys in turn with one label
};

// A customer page as it names its credits: name "(" page ")".
QString SourceLabel(const QString& customerName, int page);

}  // namespace tovak::exposure
