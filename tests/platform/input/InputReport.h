#pragma once

#include <string>

namespace sw::test {

// What Input reports this frame, as one line of the items that differ from a quiet frame:
// "down 0, held 0, Mouse X 1.2, at (10, 1899), touch 0 Began (270, 1440) d(0, 0), screen 720x1280".
std::string InputReport();

}  // namespace sw::test
