#pragma once
// The EEPROM image over the command link: read in 25 'k' blocks, written in 25 'j' blocks of
// 16 bytes (the last one 11), each stopping at the first failing block.
#include "settings/core/Coding.h"

class TUSBDevices;

constexpr int EEPromBlockSize = 16;
constexpr int EEPromBlockCount = (EEPromImageSize + EEPromBlockSize - 1) / EEPromBlockSize; // 25

// Fills the image block by block; blocks after a failing one are not asked for and their bytes
// stay as they were. True when all 25 blocks arrived. blocks (optional) gets the count read.
bool ReadEEPromImage(TUSBDevices& devices, int slot, TEEPromImage& image, int* blocks = nullptr);
// Writes the whole image; the blocks before a failing one are in the controller.
bool WriteEEPromImage(TUSBDevices& devices, int slot, const TEEPromImage& image, int* blocks = nullptr);

// Why a settings write did not succeed.
enum class TSettingsWriteResult { Written, NoDeviceInfo, InvalidImage, BlockFailed };

// The whole export exchange: 'e' (a failure returns at once, nothing sent after it), the
// controls patched into the image, the 25 'j' blocks, then 'd' whatever the blocks gave. An
// image with an ADC factor of 0 is not patched nor written, but the exchange is still ended.
TSettingsWriteResult WriteSettingsToDevice(TUSBDevices& devices, int slot, TEEPromImage& image,
    const TSettingsControls& controls);
