#pragma once
// Reports when serial ports come or go. Two sources feed one signal: the system's hot-plug
// events where it has them (udev's monitor on Linux), and a poll of the port list once a
// second, which also sees pseudo-terminals and works where no hot-plug events arrive (a
// container). A listener gets DevicesChanged at least once per change, sometimes twice.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;

// The system's hot-plug events, behind a small interface so that systems without them build.
class TDeviceEventSource {
public:
    virtual ~TDeviceEventSource() = default;
    // Starts calling onEvent on the calling thread's event loop; false when there is no source.
    virtual bool Start(QObject* context, std::function<void()> onEvent) = 0;
};

// The system's source: udev's monitor of the tty subsystem where built with libudev, otherwise
// nullptr (the poll alone then sees changes).
std::unique_ptr<TDeviceEventSource> SystemDeviceEventSource();

class TDeviceWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 1000;
    using PortLister = std::function<QStringList()>;

    // Without a lister the serial ports of CurrentPorts() are compared.
    explicit TDeviceWatcher(QObject* parent = nullptr, PortLister lister = {},
                            std::unique_ptr<TDeviceEventSource> source = SystemDeviceEventSource());
    ~TDeviceWatcher() override;

    // Takes the current list as the starting point and begins watching.
    void Start();
    void Stop();
    bool HasEventSource() const { return FSourceStarted; }

    // The system locations of the serial ports the system lists, then the paths named in
    // DRAVELMONT_PORTS that exist, sorted.
    static QStringList CurrentPorts();

public slots:
    // Compares the list with the last one and reports a difference; the timer calls it.
    void Poll();

signals:
    void DevicesChanged();

private:
    void OnSystemEvent();

    PortLister FLister;
    std::unique_ptr<TDeviceEventSource> FSource;
    QTimer* FTimer;
    QStringList FLast;
    bool FSourceStarted = false;
};
