#include "emulator/PtyServer.h"
#include "emulator/EmulatedBridgeLibrary.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

int32_t PtyLineSpeed(int fd, bool* eightNoneOne);

namespace Emu {

namespace {

int StopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = write(StopPipe[1], &c, 1);
}

using Clock = std::chrono::steady_clock;

int64_t NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

int64_t ByteNs(int32_t bitRate)
{
    return bitRate > 0 ? 10LL * 1000000000 / bitRate : 0;
}

} // namespace

struct PtyServer::Line {
    int Master = -1;
    int Slave = -1;
    QString Path;
    struct Pending {
        uint8_t Byte;
        int32_t Rate; // the sender's line speed when it was queued
    };
    std::deque<Pending> Out;
    int64_t NextDueNs = 0;

    ~Line()
    {
        if (Slave >= 0)
            close(Slave);
        if (Master >= 0)
            close(Master);
    }

    bool Open(int32_t rate, QString* error)
    {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) {
            *error = QStringLiteral("cannot create a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        const char* name = ptsname(Master);
        if (!name) {
            *error = QStringLiteral("pseudo-terminal without a name");
            return false;
        }
        Path = QString::fromLocal8Bit(name);
        // Held open so the line stays up while the host closes and reopens it.
        Slave = open(name, O_RDWR | O_NOCTTY);
        if (Slave < 0) {
            *error = QStringLiteral("cannot open %1: %2").arg(Path, QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        termios t{};
        tcgetattr(Slave, &t);
        cfmakeraw(&t);
        speed_t s = rate == 115200 ? B115200 : B38400;
        cfsetispeed(&t, s);
        cfsetospeed(&t, s);
        tcsetattr(Slave, TCSANOW, &t);
        fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
        return true;
    }

    bool Agrees(int32_t senderRate) const
    {
        bool eightNoneOne = false;
        const int32_t host = PtyLineSpeed(Slave, &eightNoneOne);
        return eightNoneOne && SpeedsMatch(host, senderRate);
    }
};

PtyServer::PtyServer(ControllerModel& controller, SerialLoggerModel* logger, bool pace)
    : FController(controller), FLogger(logger), FPace(pace)
{
}

PtyServer::~PtyServer() = default;

bool PtyServer::Open(QString* error)
{
    FControllerLine = std::make_unique<Line>();
    if (!FControllerLine->Open(FController.BitRate(), error))
        return false;
    if (FLogger) {
        FLoggerLine = std::make_unique<Line>();
        if (!FLoggerLine->Open(SerialLoggerModel::BitRate, error))
            return false;
    }
    return true;
}

QString PtyServer::ControllerPath() const
{
    return FControllerLine ? FControllerLine->Path : QString();
}

QString PtyServer::LoggerPath() const
{
    return FLoggerLine ? FLoggerLine->Path : QString();
}

void PtyServer::Serve(Line& line, bool isController)
{
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = read(line.Master, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const int64_t now = NowUs();
        // A controller echoes as the bytes arrive: the reply's pace starts at the arrival, not
        // after this model's own work (the frame log) on them.
        const int64_t arrivedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        const bool wasIdle = line.Out.empty();
        for (ssize_t i = 0; i < n; ++i) {
            if (isController) {
                const int32_t rate = FController.BitRate();
                const uint8_t b = line.Agrees(rate) ? buffer[i] : Garble(buffer[i]);
                std::vector<OutByte> out;
                FController.Receive(b, now, out);
                for (const OutByte& o : out)
                    line.Out.push_back({o.Byte, rate});
                if (FController.Unplugged()) {
                    // The device is gone: the terminal vanishes and the host's port fails.
                    line.Out.clear();
                    close(line.Slave);
                    close(line.Master);
                    line.Slave = line.Master = -1;
                    return;
                }
            } else {
                const int32_t rate = SerialLoggerModel::BitRate;
                const uint8_t b = line.Agrees(rate) ? buffer[i] : Garble(buffer[i]);
                QByteArray out;
                FLogger->Receive(b, out);
                for (const char c : out)
                    line.Out.push_back({uint8_t(c), rate});
            }
        }
        if (wasIdle && !line.Out.empty())
            line.NextDueNs = std::max(line.NextDueNs, arrivedNs) + ByteNs(line.Out.front().Rate);
    }
}

void PtyServer::Drain(Line& line)
{
    if (line.Out.empty())
        return;
    const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    QByteArray batch;
    std::deque<Line::Pending> taken;
    int32_t checkedRate = -1;
    bool agree = true;
    while (!line.Out.empty() && (!FPace || line.NextDueNs <= nowNs) && batch.size() < 4096) {
        const Line::Pending p = line.Out.front();
        line.Out.pop_front();
        if (p.Rate != checkedRate) {
            checkedRate = p.Rate;
            agree = line.Agrees(p.Rate);
        }
        batch.append(char(agree ? p.Byte : Garble(p.Byte)));
        taken.push_back(p);
        if (FPace && !line.Out.empty())
            line.NextDueNs += ByteNs(line.Out.front().Rate);
    }
    if (batch.isEmpty())
        return;
    const ssize_t written = write(line.Master, batch.constData(), size_t(batch.size()));
    const qsizetype done = written < 0 ? 0 : qsizetype(written);
    // What the terminal would not take waits for the next round.
    for (qsizetype i = qsizetype(taken.size()) - 1; i >= done; --i)
        line.Out.push_front(taken[size_t(i)]);
}

int PtyServer::Run()
{
    if (pipe(StopPipe) != 0)
        return 1;
    fcntl(StopPipe[0], F_SETFL, fcntl(StopPipe[0], F_GETFL) | O_NONBLOCK);
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0); // pacing wants wake-ups on time

    Line* lines[2] = {FControllerLine.get(), FLoggerLine.get()};
    for (;;) {
        pollfd fds[3];
        int count = 0;
        fds[count++] = {StopPipe[0], POLLIN, 0};
        int timeoutMs = -1;
        const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        for (Line*& line : lines) {
            if (line && line->Master < 0)
                line = nullptr;
        }
        for (Line* line : lines) {
            if (!line)
                continue;
            short events = POLLIN;
            if (!line->Out.empty()) {
                if (!FPace || line->NextDueNs <= nowNs) {
                    events |= POLLOUT;
                } else {
                    const int64_t waitMs = (line->NextDueNs - nowNs + 999999) / 1000000;
                    timeoutMs = timeoutMs < 0 ? int(waitMs) : std::min(timeoutMs, int(waitMs));
                }
            }
            fds[count++] = {line->Master, events, 0};
        }
        // Sub-millisecond pacing: sleep precisely instead of rounding the poll up.
        struct timespec ts {};
        struct timespec* tsp = nullptr;
        if (timeoutMs >= 0) {
            int64_t waitNs = INT64_MAX;
            for (Line* line : lines)
                if (line && !line->Out.empty() && line->NextDueNs > nowNs)
                    waitNs = std::min(waitNs, line->NextDueNs - nowNs);
            ts.tv_sec = time_t(waitNs / 1000000000);
            ts.tv_nsec = long(waitNs % 1000000000);
            tsp = &ts;
        }
        const int ready = ppoll(fds, nfds_t(count), tsp, nullptr);
        if (ready < 0 && errno != EINTR)
            return 1;
        if (fds[0].revents & POLLIN)
            return 0;
        int at = 1;
        for (Line* line : lines) {
            if (!line)
                continue;
            const short revents = fds[at++].revents;
            if (revents & POLLIN)
                Serve(*line, line == FControllerLine.get());
            Drain(*line);
        }
    }
}

} // namespace Emu
