// 最後檢查: the check of the whole text when the bet is placed. Its rewrites are
// assignments of the box, so the edit pass runs over each of them as it does while typing;
// the check is one edit, so each message shows once.
#include "betting/BetTextEditor.h"

namespace tovak::betting {

// Works in three stages: folds marks at the end of the text, tests the items by the tab's rules,
// then looks for duplicates. The first refusal ends the check with -1, but folds already made stay
// in the text.
FinalCheckOutcome BetTextEditor::finalCheck() {
  Edit edit(*this);
  FinalCheckOutcome out;
  // The message goes both to the box and to ownMessages, so a caller can tell the check's own
  // refusals from whatever else the box reported.
  auto refuse = [&](const QString& m) {
    say(m);
    out.ownMessages << m;
    out.result = -1;
    return out;
  };
  auto chop = [this](qsizetype n) { return text_.left(text_.size() - n); };

  // Folds at the end.
  for (QChar mark : {QLatin1Char('*'), QLatin1Char('+')}) {
    // "01,02,*" becomes "01,02" and then "01,02*". The mark is added to whatever the edit pass
    // left after the first assignment, not to the text as it was before.
    if (text_.endsWith(QString(QLatin1Char(',')) + mark)) {
      assign(chop(2));
      assign(text_ + mark);
    }
  }
  {
    const auto n = text_.size();
    // Pads a single digit between a comma and the final "+": "01,5+" becomes "01,05+". The length
    // test guards the two look-backs.
    if (n >= 3 && text_.endsWith(QLatin1Char('+')) && isDigit(text_[n - 2]) && text_[n - 3] == QLatin1Char(','))
      assign(text_.left(n - 2) + QLatin1Char('0') + text_.mid(n - 2));
  }
  if (text_.endsWith(QLatin1String(",-"))) assign(chop(2) + QLatin1Char('-'));
  if (text_.endsWith(QLatin1String(",/"))) assign(chop(2) + QLatin1Char('/'));

  const QString rangeMsg = fiveBall ? msg::Range539 : msg::Range49;
  switch (tab) {
    case Stars:
      if (text_.contains(QLatin1Char('*'))) return refuse(msg::StarOnStars);
      // Unlike the codes below, a text ending in 51 goes on to the range and duplicate checks
      // after its rewrite.
      if (text_.endsWith(QLatin1String("51"))) {
        assign(chop(2));
        assign(text_ + QStringLiteral("單"));
      }
      if (text_.endsWith(QLatin1String("52")) || text_.endsWith(QLatin1String(".."))) {
        // The word must be read before the code is cut off, because it is derived from those last
        // two characters.
        const QString word = wordCodeAtEnd(text_);
        assign(chop(2));
        assign(text_ + word);
        return out;  // accepted at once, untested
      }
      BetTokens = splitItems(text_, u",+-");
      if (firstOutOfRange(BetTokens, 2, false, 1, q()) >= 0) return refuse(rangeMsg);
      break;
    case Special:
      if (text_.contains(QLatin1Char('/')) || text_.contains(QLatin1Char('+')) || text_.contains(QLatin1Char('*')))
        return refuse(msg::MarksOnSpecial);
      BetTokens = splitItems(text_, u",");
      if (firstOutOfRange(BetTokens, 2, true, 1, q()) >= 0) return refuse(rangeMsg);
      break;
    case Tai:
      BetTokens = splitItems(text_, u",");
      if (firstOutOfRange(BetTokens, 2, false, 0, 99) >= 0) return refuse(msg::RangeTai);
      break;
    case SpecialTail:
      // Shorter texts skip the range test but still reach the duplicate check.
      if (text_.size() >= 5) {
        BetTokens = splitItems(text_, u",+");
        if (firstOutOfRange(BetTokens, 3, false, 0, 999) >= 0) return refuse(msg::RangeTail);
      }
      break;
    case Sky: {
      BetTokens = splitItems(text_, u",+");
      const bool six = !fiveBall;
      const auto markedWord = [six](const QString& it) {
        // The starred words count only in games that are not five-ball; elsewhere the predicate
        // matches nothing.
        return six && (it == QStringLiteral("單*") || it == QStringLiteral("雙*") || it == QStringLiteral("全*"));
      };
      if (firstOutOfRange(BetTokens, 2, false, 1, q(), markedWord) >= 0) return refuse(rangeMsg);
      break;
    }
    case Reverse:
      BetTokens = splitItems(text_, u",");
      // This tab has its own five-ball message, so rangeMsg does not serve here.
      if (firstOutOfRange(BetTokens, 2, false, 1, q()) >= 0) return refuse(fiveBall ? msg::Range39 : msg::Range49);
      break;
    default:
      break;
  }
  // Reached by each tab whose tests passed, including tabs without a case above.
  if (!duplicateCheckInto(&out.ownMessages)) out.result = -1;
  return out;
}

// Runs the check on a box and engine of its own, so no open entry screen is touched. The tab and
// game are set before the text is loaded. The reported text is the one left after all rewrites,
// which may differ from the text passed in.
FinalCheckReport 最後檢查(const QString& text, int tab, bool fiveBall) {
  engine::EngineState engine;
  BetTextEditor box(engine);
  box.tab = tab;
  box.fiveBall = fiveBall;
  box.loadText(text);
  const FinalCheckOutcome outcome = box.finalCheck();
  FinalCheckReport report;
  report.result = outcome.result;
  report.text = box.text();
  for (const QString& m : box.messages) report.messages << m;
  report.ownMessages = outcome.ownMessages;
  return report;
}

}  // namespace tovak::betting
