#pragma once
// The whole-file check of a firmware update before anything is sent: the programming walk
// checks record by record and would have run the records before a fault in the file.
#include <QString>

class TBootFormat;

enum class TFirmwareFault {
    None,
    NotLoaded,      // missing, unreadable, shorter than 2 bytes, a bad type or length
    NoFormatFirst,  // the first record is not 500
    WrongFormat,    // 500 with a format other than 1
    FormatRepeated, // a second 500
    NoEnd,          // no 501
    EndNotLast,     // a 501 before the last record
    NoInfo,         // no 508, so the boot loader would never be confirmed
    CountTooLarge,  // a 505/506/507 count beyond its values or one 16-byte block
};

// Checks loaded records; record (when given) receives the index of the first bad one, or -1.
TFirmwareFault CheckFirmware(const TBootFormat& firmware, int* record = nullptr);
// Loads the file into firmware and checks it.
TFirmwareFault CheckFirmwareFile(const QString& path, TBootFormat& firmware, int* record = nullptr);
// For logs and tests; the user sees the road's own message.
QString FirmwareFaultText(TFirmwareFault fault);
