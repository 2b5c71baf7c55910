// The device watcher against a port list and a hot-plug source held by the test, and once
// against the system's list with a named path that comes and goes.
#include "devicelink/DeviceWatcher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FakeSource : public TDeviceEventSource {
public:
    explicit FakeSource(std::function<void()>* fire) : FFire(fire) {}
    bool Start(QObject*, std::function<void()> onEvent) override
    {
        *FFire = std::move(onEvent);
        return true;
    }

private:
    std::function<void()>* FFire;
};

} // namespace

TEST(DeviceWatcher, PollReportsEachChangeOfTheListOnce)
{
    QStringList ports = {"/dev/ttyUSB0"};
    TDeviceWatcher watcher(nullptr, [&] { return ports; }, nullptr);
    QSignalSpy spy(&watcher, &TDeviceWatcher::DevicesChanged);
    watcher.Start();
    EXPECT_FALSE(watcher.HasEventSource());
    watcher.Poll();
    EXPECT_EQ(spy.count(), 0) << "the list at the start is no change";
    ports << "/dev/pts/4";
    watcher.Poll();
    watcher.Poll();
    EXPECT_EQ(spy.count(), 1);
    ports.clear();
    watcher.Poll();
    EXPECT_EQ(spy.count(), 2);
}

TEST(DeviceWatcher, HotPlugEventsAreReportedWhileWatching)
{
    std::function<void()> fire;
    QStringList ports;
    TDeviceWatcher watcher(nullptr, [&] { return ports; }, std::make_unique<FakeSource>(&fire));
    QSignalSpy spy(&watcher, &TDeviceWatcher::DevicesChanged);
    watcher.Start();
    ASSERT_TRUE(watcher.HasEventSource());
    ports << "/dev/ttyUSB0";
    fire();
    EXPECT_EQ(spy.count(), 1);
    watcher.Poll();
    EXPECT_EQ(spy.count(), 1) << "the event already took the new list";
    watcher.Stop();
    fire();
    EXPECT_EQ(spy.count(), 1) << "stopped";
}

TEST(DeviceWatcher, NamedPathsCountOnlyWhileTheyExist)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ttyEMU0");
    const QByteArray saved = qgetenv("DRAVELMONT_PORTS");
    qputenv("DRAVELMONT_PORTS", path.toLocal8Bit());
    EXPECT_FALSE(TDeviceWatcher::CurrentPorts().contains(path));
    TDeviceWatcher watcher(nullptr, {}, nullptr);
    QSignalSpy spy(&watcher, &TDeviceWatcher::DevicesChanged);
    watcher.Start();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(TDeviceWatcher::CurrentPorts().contains(path));
    watcher.Poll();
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(QFile::remove(path));
    watcher.Poll();
    EXPECT_EQ(spy.count(), 2);
    qputenv("DRAVELMONT_PORTS", saved);
}

TEST(DeviceWatcher, WithTheSystemsSourceANamedPortIsReportedAsItComesAndGoes)
{
    // In a container udev may send nothing: whatever the system's source does, the poll of the
    // system's list must still report each change, and only changes.
    QTemporaryDir dir;
    const QString path = dir.filePath("ttyEMU1");
    const QByteArray saved = qgetenv("DRAVELMONT_PORTS");
    qputenv("DRAVELMONT_PORTS", path.toLocal8Bit());
    QObject context;
    std::unique_ptr<TDeviceEventSource> probe = SystemDeviceEventSource();
    const bool sourceStarts = probe && probe->Start(&context, [] {});

    TDeviceWatcher watcher;
    QSignalSpy spy(&watcher, &TDeviceWatcher::DevicesChanged);
    watcher.Start();
    EXPECT_EQ(watcher.HasEventSource(), sourceStarts);
    watcher.Poll();
    EXPECT_EQ(spy.count(), 0) << "the list at the start is no change";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    watcher.Poll();
    EXPECT_EQ(spy.count(), 1) << "the named port came";
    watcher.Poll();
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(QFile::remove(path));
    watcher.Poll();
    EXPECT_EQ(spy.count(), 2) << "the named port went";
    watcher.Stop();
    qputenv("DRAVELMONT_PORTS", saved);
}
