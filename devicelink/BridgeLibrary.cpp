#include "devicelink/BridgeLibrary.h"

#include "devicelink/SerialBridgeLibrary.h"

namespace {
BridgeLibrary* chosen = nullptr;
}

BridgeLibrary& BridgeLibrary::Default()
{
    if (chosen)
        return *chosen;
    static SerialBridgeLibrary serial;
    return serial;
}

void BridgeLibrary::SetDefault(BridgeLibrary* library)
{
    chosen = library;
}
