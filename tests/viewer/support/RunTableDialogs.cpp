#include "RunTableDialogs.h"

#include "runs/KalvoFileInfo.h"
#include "viewer/FolderLists.h"
#include "viewer/RunTableForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace RunTableDialogs {

QByteArray RunWith(const char* track, const char* driver, const char* car, const char* motor, const char* accu,
               double dateTime, double duration)
{
    RunBytes::Texts t;
    t.track = track;
    t.driver = driver;
    t.car = car;
    t.motor = motor;
    t.accu = accu;
    t.dateTime = dateTime;
    t.duration = duration;
    return RunBytes::Zvr(RunBytes::Ramp(20), {}, 2, 1, t);
}

bool Serve(const std::function<bool()>& done, int ms)
{
    // Without QTest::qWaitFor's sleeps between rounds: the scan hands over one row per round.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(ms))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

bool WaitForTable(const TRunTableForm* form, int rows, int ms)
{
    return Serve([&] { return form->RowCount == rows && !form->FindA->Active(); }, ms);
}

std::vector<QString> RowFiles(const TRunTableForm* form)
{
    std::vector<QString> names;
    for (int r = 0; r < form->RowCount; ++r)
        names.push_back(form->ItemAt(r) ? RunTable::CellText(*form->ItemAt(r), 7) : QString());
    return names;
}

std::vector<QString> RowDrivers(const TRunTableForm* form)
{
    std::vector<QString> drivers;
    for (int r = 0; r < form->RowCount; ++r)
        drivers.push_back(form->ItemAt(r) ? form->ItemAt(r)->Driver : QString());
    return drivers;
}

} // namespace RunTableDialogs
