#pragma once
// "TestTrack": a proving ground for the bus and the controls, apart from any trip. Flat ground
// with a 700 m straight and a cone slalom, a 10 % hill (up, a plateau, down), a skid pad, the
// bus of the stored "CarID" at the start of the straight, the control panel of the stored
// steering mode and a speed readout.
//
// Layout (metres, +Z along the straight): the straight runs along x = 0 from z = -300 to 400 with
// the bus at z = -280; the hill is beside it at x = 40 (up from z = 0, plateau 100..130, down to
// 230); the skid pad is a 40 m circle centred at (-90, 0, 50).

namespace lintas {

inline constexpr const char* kTestTrackScene = "TestTrack";

void BuildTestTrackScene();

}  // namespace lintas
