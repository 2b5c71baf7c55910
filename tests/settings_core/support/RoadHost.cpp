#include "tests/settings_core/support/RoadHost.h"

bool TRecordingHost::Confirm(const QString& question)
{
    Questions << question;
    if (Answers.empty())
        return true;
    const bool yes = Answers.front();
    Answers.pop_front();
    return yes;
}

void TRecordingHost::Error(const QString& message)
{
    Errors << message;
    BusyAtMessage = BusyAtMessage || BusyDepth > 0;
}

bool TRecordingHost::SaveSettings()
{
    ++Saves;
    return SaveSucceeds;
}

bool TRecordingHost::ShowImage(const TEEPromImage& image)
{
    ++Decodes;
    return ImageToControls(image, Settings, Readouts);
}

bool TRecordingHost::WaitForDevice(TUSBDevices& devices, int speedCode)
{
    ++Detections;
    return Detect && Detect(devices, speedCode);
}

bool TRecordingHost::ChooseFirmware(QString* path)
{
    *path = FirmwarePath;
    return !FirmwarePath.isEmpty();
}

void TRecordingHost::ProgressShow(const QString& text)
{
    ++ProgressShows;
    ProgressText = text;
    ProgressVisible = true;
    ProgressIndexes.clear();
}

void TRecordingHost::Progress(int index, int count)
{
    ProgressIndexes.push_back(index);
    ProgressCount = count;
    if (OnProgress)
        OnProgress(index);
}

TRoadBench::TRoadBench(int devices)
    : Bridge(devices)
{
    Bridge.Pacing = false;
}
