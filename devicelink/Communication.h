#pragma once
// The controller's command protocol (frames, CRC-8, echo, retries), its device information
// record and the firmware file with its programming walk.
#include <QString>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TUSBDevices;

// Fixed sizes of request and reply blocks, as the callers reserve them.
constexpr int MaxFrameData = 124;         // LEN bit 7 is always clear
constexpr int DeviceInfoSize = 32;        // 'e' reply
constexpr int StatusReplySize = 1;        // 'f' 'g' 'h' 'l' 'n' reply, and 'o' reply buffer
constexpr int ValueRequestSize = 2;       // 'f' request: u16
constexpr int FlashRequestSize = 17;      // 'g' request: eight u16, then one byte (sent as 0)
constexpr int MemoryBlockMax = 16;        // data bytes of one 'j' or 'k'
constexpr int MemoryWriteSize = 20;       // 'j' request (address, count, 16 bytes) and reply buffer
constexpr int MemoryReadRequestSize = 4;  // 'k' request: address u16, count u16
constexpr int MemoryReadReplySize = 20;   // 'k' reply: address, count, then up to 16 bytes
constexpr int BlockRequestSize = 2;       // 'l' request: block number u16
constexpr int ChunkReplySize = 33;        // 'm' reply: chunk index, 32 bytes
constexpr int SpeedRequestSize = 1;       // 'o' request: one speed code
constexpr int InfoAttempts = 5;           // 'e' is tried up to this often
constexpr uint16_t BootLoaderMagic = 0xB001;

// Speed code -> divisor byte of command 'o'; codes without their own divisor give 25.
constexpr int SpeedDivisorCount = 17;
constexpr uint8_t SpeedDivisorTable[SpeedDivisorCount] = {
    25, 25, 25, 25, 25, 25, 25, 51, 25, 25, 8, 25, 25, 25, 12, 3, 1};
uint8_t SpeedDivisorOf(int speedCode);

// CRC-8, polynomial 0x07, start 0, MSB first.
uint8_t Crc8(const uint8_t* bytes, int n, uint8_t crc = 0);

// One frame bound to a device slot.
class TPackage {
public:
    TPackage(TUSBDevices* devices, int slot);
    virtual ~TPackage();

    static bool IsValidCode(uint8_t code);
    bool Set(uint8_t code, const uint8_t* data, int n);
    void Clear();
    bool Pack(int mode); // 0 = request, 1 = reply
    bool Send(bool checkEcho);
    bool VerifyEcho();
    bool Receive();
    uint8_t Crc() const;
    bool CheckCrc(int mode) const;
    // Copies the data bytes, at most size of them; returns how many were copied.
    int GetData(uint8_t* buffer, int size) const;
    int DataCount() const { return int(DataBytes.size()); }

    uint8_t FrameCmd = 0;
    uint8_t FrameLen = 3;
    uint8_t FrameCrc = 0;
    std::vector<uint8_t> DataBytes;
    std::vector<uint8_t> FlatData;
    uint8_t ExpectedCode = 0;
    TUSBDevices* DeviceList;
    int32_t SlotIndex;
    uint8_t CrcTable[256];
};

// One command letter run through a frame.
class TDeviceCommand {
public:
    TDeviceCommand(TUSBDevices* devices, int slot);
    virtual ~TDeviceCommand();
    TDeviceCommand(const TDeviceCommand&) = delete;
    TDeviceCommand& operator=(const TDeviceCommand&) = delete;

    static bool IsValidLetter(char letter);
    void Reset();
    // reply may be nullptr; request must hold the letter's request size (nullptr for none).
    bool Execute(char letter, uint8_t* reply, const uint8_t* request);

    std::unique_ptr<TPackage> Package;
};

static_assert(std::endian::native == std::endian::little, "records are read in place");

#pragma pack(push, 1)
// Reply of 'e'.
struct TDeviceInfo {
    uint32_t SerialNumber;
    uint16_t ControllerId;
    uint16_t BootMagic;
    uint8_t BootVersionHigh;  // shown first
    uint8_t BootVersionLow;
    uint16_t AppMagic;
    uint8_t AppVersionLow;    // stored before the high part
    uint8_t AppVersionHigh;
    uint16_t ControllerIdent;
    char DeviceName[16];

    QString SerialNumberText() const;      // unsigned decimal
    QString ControllerText() const;        // ControllerName(ControllerId)
    QString BootMagicText() const;         // "B001"
    QString BootVersionText() const;       // "2.5"
    QString AppMagicText() const;
    QString AppVersionText() const;        // high "." low
    QString ControllerIdentText() const;   // unsigned decimal
    QString DeviceNameText() const;        // up to the first NUL, at most 15 characters
};
#pragma pack(pop)
static_assert(sizeof(TDeviceInfo) == DeviceInfoSize);

QString ControllerName(uint16_t controllerId);

// One record of a firmware file; the payload holds the file's big-endian numbers as native
// u16 (type 500) or u32 values in file order, type 508 followed by its 16 text bytes.
struct TBootRecord {
    uint16_t Type = 0;
    uint16_t Length = 0;
    std::vector<uint8_t> Payload; // empty for length 0

    uint16_t Word(int i) const;
    uint32_t Long(int i) const;
    void SetWord(int i, uint16_t v);
    void SetLong(int i, uint32_t v);
};

class TBootFormat {
public:
    TBootFormat();
    virtual ~TBootFormat();

    bool LoadFromFile(const QString& fileName);
    bool LoadFromStream(QIODevice& stream);
    static std::unique_ptr<TBootRecord> NewRecord(int type, int length, const uint8_t* data);
    static bool CheckRecord(const TBootRecord& record);
    static bool ReadWord(QIODevice& stream, uint16_t& out);
    static bool ReadLong(QIODevice& stream, uint32_t& out);
    static bool ReadPayload(QIODevice& stream, TBootRecord& record);
    // devices may be nullptr: then only the order of 500 and 501 is checked.
    bool Program(TUSBDevices* devices, int slot);

    int Count() const { return int(Records.size()); }
    const TBootRecord& Item(int i) const { return *Records[size_t(i)]; }
    void Clear() { Records.clear(); }

    std::vector<std::unique_ptr<TBootRecord>> Records;
    // Called before each record with (index, number of records); stands for WM_FLASHPROGRESS.
    std::function<void(int index, int count)> OnFlashProgress;
};
