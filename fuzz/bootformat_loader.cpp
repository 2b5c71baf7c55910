// Firmware files of any shape: loading must stay inside the bytes given, and programming a
// loaded file against a willing controller must stay inside its own buffers.
#include "devicelink/Communication.h"
#include "devicelink/Usbsupport.h"
#include "tests/devicelink/support/FakeBridge.h"

#include <QBuffer>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBootFormat format;
    if (!format.LoadFromStream(buffer))
        return 0;
    format.Program(nullptr, 0);

    FakeBridge bridge;
    FakeController controller;
    controller.SetMagic(BootLoaderMagic);
    controller.Attach(bridge);
    TUSBDevices devices(&bridge);
    devices.Enumerate();
    if (devices.Open(0, 8))
        format.Program(&devices, 0);
    return 0;
}
