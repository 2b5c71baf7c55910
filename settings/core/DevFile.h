#pragma once
// The ".dev" settings file: one 147-byte little-endian record (bytes past it are ignored)
// with the settings controls and the 33 frequency-graph levels, read and written field by
// field at its fixed offsets.
#include "settings/core/Coding.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

constexpr int DevFileSize = 147;
constexpr int DevFileVersion = 1;
constexpr int LevelCount = 33;

using TLevels = std::array<int32_t, LevelCount>;

// The record's fields and their offsets.
namespace DevField {
constexpr int Version = 0;        // int16
constexpr int Levels = 2;         // int32 x 33
constexpr int BreakFreq = 134;    // int16, Hz
constexpr int CLimitOn = 136;     // u8
constexpr int CLimit = 137;       // u16
constexpr int Break = 139;        // u16
constexpr int AutoBreakOn = 141;  // u8
constexpr int AutoBreak = 142;    // u16
constexpr int AutoRollOn = 144;   // u8
constexpr int AutoRoll = 145;     // u16
} // namespace DevField

struct TDevSettings {
    TLevels Levels{};              // stored as read; users clamp when they look a level up
    TSettingsControls Controls;
};

// Why a file does not load, in the order the checks run.
enum class TDevFileError { None, CannotOpen, TooShort, Version, BreakFreq, OutOfRange };

QByteArray DevFileBytes(const TDevSettings& settings);
// All checks come before anything is stored; on failure settings is untouched.
TDevFileError ParseDevFile(const QByteArray& bytes, TDevSettings& settings);

// Anything but a regular file (a pipe, a device, a folder) cannot be opened.
TDevFileError LoadDevFile(const QString& fileName, TDevSettings& settings);
// Written to a temporary file and renamed, so a failure leaves a previous file whole; why
// (optional) gets the system's reason.
bool SaveDevFile(const QString& fileName, const TDevSettings& settings, QString* why = nullptr);
