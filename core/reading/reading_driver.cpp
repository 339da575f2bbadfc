#include <utility>

#include "core/entry/zones.h"
#include "core/reading/reading.h"

namespace quillora {

ReadingOutcome Reading_Driver(const InputForm& form, ZoneOffset previousZone, PositionSource source) {
  ReadingOutcome outcome;
  outcome.validation = Input_Validation(form);
  if (!outcome.validation.ok) return outcome;

  const ZoneOffset zone = Zone_Calculation(form.zonePosition, previousZone);
  EngineInput input{CopyBirthData(form), zone};
  // A chart the engine cannot compute leaves every position out; the reading
  // is then shown with only what does not depend on the positions.
  const ChartPositions chart = ComputeChart(input, source);
  outcome.reading = ReadingFromChart(std::move(input.birth), form.zonePosition, zone, chart);
  return outcome;
}

}  // namespace quillora
