#pragma once
#include <QString>

#include <functional>
#include <optional>

#include "core/Result.h"
#include "exposure/EntryList.h"

namespace tovak::exposure {

// An input box: the typed text, nullopt on Cancel.
using AskText = std::function<std::optional<QString>(const QString& prompt, const QString& title)>;

// What a cut did: false when the prompt was cancelled (nothing moved); an Error when the
// answer was refused (nothing moved either).
using CutResult = Result<bool>;

// "數量切出>": the part of every quantity above the typed level goes to the cut list;
// showBelow ("未達切牌數量顯示") also copies the entries below the level.
CutResult CutExcessByQuantity(EntryList& exposure, EntryList& cut, bool showBelow, const AskText& ask);
// "號碼切出>": every entry whose key holds the typed text moves whole to the cut list;
// entries left at 0 leave the exposure list.
CutResult CutEntriesByNumber(EntryList& exposure, EntryList& cut, const AskText& ask);
// Double-click on the exposure list: every selected entry is appended to the cut list at the
// typed quantity; the exposure list is unchanged. A typed 0 changes nothing.
CutResult CutChosenEntries(const EntryList& exposure, EntryList& cut, const AskText& ask);
// Double-click on the cut list: the selected rows go; nothing is given back.
void RemoveChosenCutEntries(EntryList& cut);

// The refusal of an answer that is empty or not a number.
Error notANumber();

}  // namespace tovak::exposure
