#pragma once
// The settings window's controls and read-outs as plain values, and the coding between them
// and the EEPROM image. Pure functions: the window copies its controls in and out.
#include "settings/core/EEPromImage.h"

#include <QString>
#include <cstdint>

struct TBreakFreqRow {
    uint16_t Hz;
    uint16_t Period; // 8,000,000 / Hz
};
constexpr int BreakFreqCount = 5;
// Row i is item i of the brake-frequency drop-down.
constexpr TBreakFreqRow BreakFreqTable[BreakFreqCount] = {
    {500, 16000}, {800, 10000}, {1000, 8000}, {2000, 4000}, {4000, 2000}};
// The drop-down's item texts; the blanks belong to them.
QString BreakFreqItem(int index);

struct TBreakForceRow {
    uint8_t Percent;
    uint8_t Code;
};
constexpr int BreakForceCount = 19;
// Percent falling, code rising; the codes follow no formula.
constexpr TBreakForceRow BreakForceTable[BreakForceCount] = {
    {100, 25}, {95, 26}, {90, 28}, {85, 29}, {80, 31}, {75, 33}, {70, 36}, {65, 38}, {60, 42}, {55, 45},
    {50, 50}, {45, 55}, {40, 62}, {35, 71}, {30, 83}, {25, 100}, {20, 125}, {15, 166}, {10, 250}};

// The spin edits' ranges; a value set outside one becomes the nearer bound.
struct TSpinRange {
    int Min, Max, Step;
    int Clamp(int64_t v) const { return v < Min ? Min : v > Max ? Max : int(v); }
    bool Holds(int64_t v) const { return v >= Min && v <= Max; }
};
constexpr TSpinRange CLimitRange{20, 200, 5};
constexpr TSpinRange BreakRange{10, 100, 5};
constexpr TSpinRange AutoRange{5, 50, 1};

// The six settings controls (a check box and its spin edit counted as one).
struct TSettingsControls {
    int BreakFreqIndex = 2;  // item of BreakFreqCB, 0..4
    bool CLimitOn = false;
    int CLimit = 20;         // A
    int Break = 100;         // %
    bool AutoBreakOn = false;
    int AutoBreak = 5;       // %
    bool AutoRollOn = false;
    int AutoRoll = 5;        // %

    bool operator==(const TSettingsControls&) const = default;
};

// The four read-only values, as the labels show them.
struct TSettingsReadouts {
    QString FullThrottle = QStringLiteral("n/a"); // us
    QString Neutral = QStringLiteral("n/a");      // us
    QString FullBreak = QStringLiteral("n/a");    // us
    QString UserCounter = QStringLiteral("n/a");

    bool operator==(const TSettingsReadouts&) const = default;
};

// k = 1000 / ADC factor held in single precision; empty for a factor of 0.
bool CurrentFactor(const TEEPromImage& image, float* k);

// Decodes the image into controls that hold the window's current values: a field that does
// not decode (a period below 2000, a brake code above 250) keeps the control's value. When both
// auto codes are set, auto roll stays checked. False, with nothing changed, for an ADC factor
// of 0.
bool ImageToControls(const TEEPromImage& image, TSettingsControls& controls, TSettingsReadouts& readouts);

// Patches the encoded controls into the image (and "Menue Programm" = 3); every other byte
// stays. False, with the image untouched, for an ADC factor of 0.
bool ControlsToImage(const TSettingsControls& controls, TEEPromImage& image);

// The single steps, for the tests and the info dialog.
int BreakFreqIndexOfPeriod(uint16_t period);   // -1 below 2000
int BreakPercentOfCode(uint8_t code);           // -1 above 250
uint8_t BreakCodeOfPercent(int percent);
int NeutralMicros(const TEEPromImage& image);
int FullMicros(uint16_t pulse, int neutral);
