#pragma once
#include <QString>

#include <array>
#include <optional>

namespace tovak::exposure {

// The ten kinds of the kind box, in its order; each is also the 下注資料 column that
// holds a bet row's amount of that kind.
enum class ExposureKind {
  TwoStar,
  ThreeStar,
  FourStar,
  FullCar,
  Special,
  SkyTwo,
  SkyThree,
  TaiNumber,
  TaiThree,
  Reverse
};
inline constexpr int ExposureKindCount = 10;

QString kindName(ExposureKind k);  // "二星" ... "反轉", also the column name
// Exact match with one of the ten names; anything else fetches nothing.
std::optional<ExposureKind> kindFromName(const QString& text);
// Decimal places of the kind's credits.
int kindDecimals(ExposureKind k);
// Kinds whose keys are combinations (the others are numbers or bet texts).
bool isCombinationKind(ExposureKind k);

}  // namespace tovak::exposure
