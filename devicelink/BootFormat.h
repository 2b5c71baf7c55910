#pragma once
// The record types of a firmware file and what the programming walk (TBootFormat::Program)
// does at each. Records of other types are skipped.
#include <cstdint>

enum TBootRecordType : uint16_t {
    RecNone = 0,     // no payload, nothing done
    RecFormat = 500, // the first record: the file's format, which must be 1
    RecEnd = 501,    // the last record: 'd' ends the exchange
    RecValue = 502,  // 'f' with a 16-bit value
    RecFlash = 503,  // 'g' with eight 16-bit values, once the boot loader is confirmed
    RecErase = 504,  // 'h', once the boot loader is confirmed
    RecWrite = 505,  // 'j' of a memory block, the bytes marked to keep taken from the saved ones
    RecKeep = 506,   // marks the memory bytes a later write keeps; nothing is sent
    RecSave = 507,   // 'k' of a memory block, saved for a later write
    RecInfo = 508,   // 'e': the boot loader's magic confirms it, and the walk starts over after
                     // the format record
};
