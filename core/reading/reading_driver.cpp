#include <utility>

#include "core/entry/zones.h"
#include "core/reading/reading.h"

namespace quillora {

ReadingOutcome RunReading(const InputForm& form, const BirthZone& previousZone, PositionSource source) {
  ReadingOutcome outcome;
  outcome.validation = ValidateInput(form);
  if (!outcome.validation.ok) return outcome;

  BirthZone zone = ZoneOfForm(form, previousZone);
  EngineInput input{CopyBirthData(form, outcome.validation.coordinates), zone.offset()};
  // A chart the engine cannot compute leaves every position out; the reading
  // is then shown with only what does not depend on the positions.
  const ChartPositions chart = ComputeChart(input, source);
  outcome.reading = ReadingFromChart(std::move(input.birth), std::move(zone), chart);
  return outcome;
}

BirthZone ZoneOfForm(const InputForm& form, const BirthZone& previousZone) {
  if (form.exactZone) return {form.zonePosition, form.exactZone};
  if (form.zonePosition >= 0 && form.zonePosition < kZoneCount) return {form.zonePosition, std::nullopt};
  return previousZone;
}

}  // namespace quillora
