/*
 * Resolves a customer code into the rate tables and unit prices that the run context holds as
 * current. The column lists name what is read for a customer, and the loader picks values from the
 * customer's row by position. Consecutive bets of one customer reuse the loaded state.
 */
#include "prizecheck/CustomerPricing.h"

#include "core/BetKinds.h"
#include "core/Numbers.h"

namespace tovak::prizecheck {
namespace {
RunFailure notFound(const QString& message, MessageIcon icon = MessageIcon::Exclamation) {
  return RunFailure{message, QStringLiteral("訊息"), icon};
}
}  // namespace

QStringList unitPriceColumns(GameKind game) {
  QStringList cols;
  // Keep this order in step with UnitPrices: prices are copied by index, so a swap would price one
  // kind at another's rate.
  for (int b : {box::TwoStar, box::ThreeStar, box::FourStar, box::SpecialNumber, box::FullCar, box::SkyTwo,
                box::SkyThree, box::TaiNumber, box::SpecialTail, box::Reverse})
    cols << priceColumn(betKindAt(b), GameColumnSuffix(game));
  return cols;
}

QStringList rateChoiceColumns(GameKind game) {
  QStringList cols;
  // The loader reads these choices by position, 0 to 3.
  for (const char* choice : {"港號賠率表", "台號賠率表", "台三賠率表", "反轉賠率表"})
    cols << GameColumnPrefix(game) + QLatin1Char('_') + QString::fromUtf8(choice);
  return cols;
}

Stop LoadCustomerPricing(RunContext& ctx, const QString& customerCode) {
  if (ctx.pricingLoaded && customerCode == ctx.CheckedCustomerCode) return std::nullopt;
  // Cleared before the first possible failure. The code is stored right after, so without this a
  // failed load would pass as current when the same customer comes again.
  ctx.pricingLoaded = false;
  ctx.CheckedCustomerCode = customerCode;

  const auto customer = ctx.customers.constFind(customerCode);
  if (customerCode.isEmpty() || customer == ctx.customers.constEnd())
    return notFound(ctx.oneCustomer ? QStringLiteral("找不到此客戶")
                                    : QStringLiteral("找不到此客戶編號:") + customerCode);
  const CustomerPricingRow& row = *customer;
  ctx.PayoutTableCode = row.choices[0];
  ctx.TaiTableCode = row.choices[1];
  ctx.TaiThreeTableCode = row.choices[2];

  ctx.reverse = nullptr;
  if (!row.choices[3].isEmpty()) {
    // 反轉 codes are compared as numbers, so a choice of "01" finds table 1, whereas the other
    // tables need the exact text.
    const double wanted = NumericValue(row.choices[3]);
    for (const ReverseRates& t : ctx.reverseTables)
      if (t.code && *t.code == wanted) {
        // Points into the context's own list, as payout and tai do, so those lists must not be
        // resized or replaced while the pointers are in use.
        ctx.reverse = &t;
        break;
      }
  }
  if (!ctx.reverse)
    return notFound(ctx.oneCustomer ? QStringLiteral("找不到樂翻天賠率表,檢查客戶選取的賠率錶是否存在")
                                    : QStringLiteral("找不到客戶編號:") + customerCode +
                                          QStringLiteral("樂翻天賠率表,檢查客戶選取的賠率錶是否存在"));

  // An empty choice matches nothing, not even a table whose code is empty.
  ctx.payout = nullptr;
  for (const PayoutRates& p : ctx.payoutTables)
    if (!ctx.PayoutTableCode.isEmpty() && p.code == ctx.PayoutTableCode) {
      ctx.payout = &p;
      break;
    }
  if (!ctx.payout) return notFound(QStringLiteral("找不到港號賠率表"));

  ctx.tai = nullptr;
  for (const TaiRates& t : ctx.taiTables)
    if (!ctx.TaiTableCode.isEmpty() && t.code == ctx.TaiTableCode) {
      ctx.tai = &t;
      break;
    }
  if (!ctx.tai)
    return notFound(
        (ctx.oneCustomer ? QStringLiteral("找不到賠率表") : QStringLiteral("找不到台號賠率表")) + ctx.TaiTableCode,
        MessageIcon::Stop);

  // An empty price is 0, never the price of the customer priced before.
  for (size_t i = 0; i < ctx.UnitPrices.size(); ++i) ctx.UnitPrices[i] = orZero(row.prices[i]);
  // Set last, once tables and prices all belong to this customer.
  ctx.pricingLoaded = true;
  return std::nullopt;
}

}  // namespace tovak::prizecheck
