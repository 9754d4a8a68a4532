#pragma once
// The sample game's sound effects, synthesised: the doves' flutter and the
// fountain's water, the result screen's counting tick and its coins, and
// every effect the game's code plays by name (steps, blows, menu blips,
// spells, conditions, the enemies' cries), as "wav\" files.
#include <vector>

#include "tools/lib/GroundSource.h"

namespace slvtools {

void BuildSampleSounds(std::vector<DataFile>* out);

}  // namespace slvtools
