#pragma once
// The emulator tests' names for the shared hand-built frames.
#include "tests/support/Frames.h"

namespace WireBytes {

using Frames::Bytes;
using Frames::Hex;
inline QByteArray Frame(uint8_t cmd, const std::vector<uint8_t>& data = {}) { return Frames::Wire(cmd, data); }

} // namespace WireBytes
