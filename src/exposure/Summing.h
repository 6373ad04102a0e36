#pragma once
#include <vector>

#include "engine/EngineState.h"
#include "exposure/BetRow.h"
#include "exposure/ExposureBook.h"

namespace tovak::exposure {

// One customer's rows of a combination kind (二星, 三星, 四星, 全車, 天二, 天三), each row
// expanded by the engine and its amount credited to every combination. perNumber is
// "全車不拆碰", read by 全車 only.
void SumCombinations(ExposureKind kind, const std::vector<BetRow>& rows, int q, bool perNumber,
                     engine::EngineState& engine, ExposureBook& book);

// One customer's rows of a number kind (特別號, 台號, 台三, 反轉).
void SumNumbers(ExposureKind kind, const std::vector<BetRow>& rows, ExposureBook& book);

// Either of the two, by the kind.
void SumKind(ExposureKind kind, const std::vector<BetRow>& rows, int q, bool perNumber, engine::EngineState& engine,
             ExposureBook& book);

}  // namespace tovak::exposure
