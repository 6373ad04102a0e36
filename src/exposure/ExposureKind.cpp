/*
 * Answers questions about a kind from one constant table, so its name, decimal places and key type
 * stand together in a single row.
 */
#include "exposure/ExposureKind.h"

namespace tovak::exposure {

namespace {
struct KindInfo {
  const char16_t* name;
  int decimals;
  bool combination;
};
// Row order must match ExposureKind: info() indexes by the enum value and kindFromName casts the
// position back, so 三星 found at row 1 becomes ThreeStar.
constexpr std::array<KindInfo, ExposureKindCount> Kinds{{
    {u"二星", 4, true},
    {u"三星", 3, true},
    {u"四星", 3, true},
    {u"全車", 3, true},
    {u"特別號", 4, false},
    {u"天二", 3, true},
    {u"天三", 3, true},
    {u"台號", 4, false},
    {u"台三", 4, false},
    {u"反轉", 4, false},
}};
const KindInfo& info(ExposureKind k) { return Kinds[static_cast<size_t>(k)]; }
}  // namespace

QString kindName(ExposureKind k) { return QString::fromUtf16(info(k).name); }

std::optional<ExposureKind> kindFromName(const QString& text) {
  for (int i = 0; i < ExposureKindCount; ++i)
    if (text == QString::fromUtf16(Kinds[static_cast<size_t>(i)].name)) return static_cast<ExposureKind>(i);
  return std::nullopt;
}

int kindDecimals(ExposureKind k) { return info(k).decimals; }
bool isCombinationKind(ExposureKind k) { return info(k).combination; }

}  // namespace tovak::exposure
