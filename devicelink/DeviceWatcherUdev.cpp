// udev's monitor of the tty subsystem: one event per port added or removed. Built only where
// libudev is found.
#include "devicelink/DeviceWatcher.h"

#include <QSocketNotifier>
#include <libudev.h>

namespace {

class TUdevSource : public TDeviceEventSource {
public:
    ~TUdevSource() override
    {
        delete FNotifier;
        if (FMonitor)
            udev_monitor_unref(FMonitor);
        if (FUdev)
            udev_unref(FUdev);
    }

    bool Start(QObject* context, std::function<void()> onEvent) override
    {
        FUdev = udev_new();
        if (!FUdev)
            return false;
        FMonitor = udev_monitor_new_from_netlink(FUdev, "udev");
        if (!FMonitor || udev_monitor_filter_add_match_subsystem_devtype(FMonitor, "tty", nullptr) < 0
            || udev_monitor_enable_receiving(FMonitor) < 0)
            return false;
        const int fd = udev_monitor_get_fd(FMonitor);
        if (fd < 0)
            return false;
        FNotifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        QObject::connect(FNotifier, &QSocketNotifier::activated, context, [this, onEvent = std::move(onEvent)] {
            // Each device must be taken off the socket, or the notifier fires again at once.
            bool any = false;
            while (udev_device* device = udev_monitor_receive_device(FMonitor)) {
                udev_device_unref(device);
                any = true;
            }
            if (any)
                onEvent();
        });
        return true;
    }

private:
    udev* FUdev = nullptr;
    udev_monitor* FMonitor = nullptr;
    QSocketNotifier* FNotifier = nullptr;
};

} // namespace

std::unique_ptr<TDeviceEventSource> SystemDeviceEventSource()
{
    return std::make_unique<TUdevSource>();
}
