#pragma once
// The controller's 395-byte settings block as it lies in its EEPROM: the addresses are the
// ones commands 'k' and 'j' use. Only MenueProgramm, CurrentLimit, BreakForce, AutoBreak,
// AutoRoll and BreakPeriod are ever changed by this program; every other byte goes back as read.
// The struct is packed: read a field by value (a copy), never bind a reference or pointer to it.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the image is read in place");

constexpr int EEPromImageSize = 395;

#pragma pack(push, 1)
struct TEEPromImage {
    uint8_t Reserved0[3];
    uint16_t FactorUpper;       // "Faktor oben"
    uint16_t FactorLower;       // "Faktor unten"
    uint16_t SignalUpperMin;    // pulse widths in 1/8 us
    uint16_t SignalUpperMax;
    uint16_t SignalLowerMin;
    uint16_t SignalLowerMax;
    uint8_t SignalInverse;      // 0: the upper range is throttle
    uint8_t SignalDeadband;
    uint16_t UserCounter;
    uint8_t MenueLimit;
    uint8_t MenueBremse;
    uint8_t MenueAuto;
    uint8_t MenueFunktion;
    uint8_t MenueProgramm;      // every write of this program sets 3
    uint8_t MenueBremsfrequenz;
    uint16_t CurrentOffset;     // the logger's current zero offset
    uint16_t TempMax;
    uint16_t TempMaxCount;
    uint16_t DataFlashCount;    // logger blocks stored
    uint16_t ADCFactor;         // divisor of the current factor; 0 cannot be decoded
    uint8_t Reserved35[25];
    uint16_t CurrentLimit;      // raw
    uint8_t Reserved62[6];
    uint8_t BreakForce;         // a code of BreakForceTable
    uint8_t Reserved69[6];
    uint8_t AutoBreak;          // 0 off, else 5 x percent
    uint8_t Reserved76[6];
    uint8_t AutoRoll;           // 0 off, else 5 x percent
    uint8_t Reserved83[54];
    uint16_t BreakPeriod;       // brake PWM period in 0.125 us ticks
    uint8_t Reserved139[256];

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};
#pragma pack(pop)

static_assert(sizeof(TEEPromImage) == EEPromImageSize);
static_assert(offsetof(TEEPromImage, FactorUpper) == 3);
static_assert(offsetof(TEEPromImage, SignalUpperMin) == 7);
static_assert(offsetof(TEEPromImage, SignalInverse) == 15);
static_assert(offsetof(TEEPromImage, UserCounter) == 17);
static_assert(offsetof(TEEPromImage, MenueProgramm) == 23);
static_assert(offsetof(TEEPromImage, CurrentOffset) == 25);
static_assert(offsetof(TEEPromImage, DataFlashCount) == 31);
static_assert(offsetof(TEEPromImage, ADCFactor) == 33);
static_assert(offsetof(TEEPromImage, CurrentLimit) == 60);
static_assert(offsetof(TEEPromImage, BreakForce) == 68);
static_assert(offsetof(TEEPromImage, AutoBreak) == 75);
static_assert(offsetof(TEEPromImage, AutoRoll) == 82);
static_assert(offsetof(TEEPromImage, BreakPeriod) == 137);
