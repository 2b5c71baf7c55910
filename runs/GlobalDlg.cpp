#include "runs/GlobalDlg.h"

#include "framework/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

TGlobalDlg* GlobalDlg = nullptr;

namespace {
constexpr long double kSamplePeriodMs = 16.384L;
constexpr long double kPerHour = 1.0L / 3600.0L;
} // namespace

TGlobalDlg::TGlobalDlg(QObject* owner) : QObject(owner)
{
    if (!GlobalDlg)
        GlobalDlg = this;
    Options = std::make_unique<TKalvoOptions>();
    Options->OnSaveError = [this](const QString& fileName) { emit OptionsSaveFailed(fileName); };
    DataModuleCreate();
}

TGlobalDlg::~TGlobalDlg()
{
    DataModuleDestroy();
    Options.reset();
    if (GlobalDlg == this)
        GlobalDlg = nullptr;
}

QString TGlobalDlg::DataFolder()
{
    return ProgramFolder() + QStringLiteral("Data/");
}

void TGlobalDlg::DataModuleCreate()
{
    DataMatrix.Resize(4, 1);
    PowerVec.Resize(1);
    ImpVec.Resize(1);
    CurrentVec.Resize(40);
    ThrottleVec.Resize(20);
    BreakVec.Resize(20);
    Markers = std::make_unique<TMarkerList>();
    SortedMarkers = std::make_unique<TMarkerList>();
    DataFolderOK = true;
    const QString folder = ProgramFolder();
    if (!QFileInfo(DataFolder()).isDir() && !QDir(folder).mkdir(QStringLiteral("Data")))
        DataFolderOK = false;
}

void TGlobalDlg::DataModuleDestroy()
{
    Markers.reset();
    SortedMarkers.reset();
    // No progress message reaches a window now: the windows may be gone already.
    FileScan.reset();
}

long double TGlobalDlg::Capacity(int first, int last, bool computeMean, double mean) const
{
    if (computeMean) {
        double variance = 0;
        if (!DataMatrix.MeanVar(3, first, 3, last, mean, variance))
            mean = 0;
    }
    // Rows from a file's markers may lie far apart: the difference is taken in long double.
    return (static_cast<long double>(last) - first) * kSamplePeriodMs * (kPerHour * mean);
}

int TGlobalDlg::AddMarker(int position, const QString& name, char kind)
{
    Markers->Add(position, name, kind);
    int index = 0;
    while (index < SortedMarkers->Count() && SortedMarkers->Items(index)->Position <= position)
        ++index;
    SortedMarkers->Insert(index, position, name, kind);
    return index;
}

int TGlobalDlg::AddMarkerAuto(int position, QString& name, char kind)
{
    Markers->AddAutoNamed(position, name, kind);
    int index = 0;
    while (index < SortedMarkers->Count() && SortedMarkers->Items(index)->Position <= position)
        ++index;
    SortedMarkers->Insert(index, position, name, kind);
    return index;
}

void TGlobalDlg::DeleteMarker(const QString& name)
{
    const int index = Markers->IndexOfName(name);
    if (index < 0)
        return;
    const TMarker* marker = Markers->Items(index);
    const int position = marker->Position;
    const QString exactName = marker->Name;
    const char kind = marker->Kind;
    Markers->Delete(index);
    // With repeated names the first by name in position order may be another marker: take
    // the copy of the very one removed, so the lists keep holding the same markers.
    for (int i = 0; i < SortedMarkers->Count(); ++i) {
        const TMarker* copy = SortedMarkers->Items(i);
        if (copy->Position == position && copy->Kind == kind && copy->Name == exactName) {
            SortedMarkers->Delete(i);
            return;
        }
    }
}

void TGlobalDlg::DeleteSortedMarker(int index)
{
    if (index < 0 || index >= SortedMarkers->Count())
        return;
    const TMarker copy = *SortedMarkers->Items(index);
    SortedMarkers->Delete(index);
    // Markers alike in name, position and kind cannot be told apart; any one of them will do.
    for (int i = 0; i < Markers->Count(); ++i) {
        const TMarker* m = Markers->Items(i);
        if (m->Position == copy.Position && m->Kind == copy.Kind && m->Name == copy.Name) {
            Markers->Delete(i);
            return;
        }
    }
}

void TGlobalDlg::DeleteAllMarkers(bool keepAnalysis)
{
    if (!keepAnalysis) {
        Markers->Clear();
        SortedMarkers->Clear();
        return;
    }
    for (TMarkerList* list : {Markers.get(), SortedMarkers.get()})
        for (int i = list->Count() - 1; i >= 0; --i)
            if (!list->Items(i)->IsAnalysis())
                list->Delete(i);
}

void TGlobalDlg::SetMarkerFileName(const QString& fileName)
{
    Markers->FileName = fileName;
}

int TGlobalDlg::MarkerIndex(const QString& name) const
{
    return SortedMarkers->IndexOfName(name);
}

QString TGlobalDlg::NextExportName()
{
    const QString name = QString::asprintf("Data%06d.txt", int(Options->SerNr));
    Options->SerNr = int32_t(uint32_t(Options->SerNr) + 1u);
    Options->Save();
    return name;
}

void TGlobalDlg::ClearHistograms(int mask)
{
    if (mask & 1)
        CurrentVec.Fill(0);
    if (mask & 2)
        ThrottleVec.Fill(0);
    if (mask & 4)
        BreakVec.Fill(0);
}

void TGlobalDlg::ComputeImpedance()
{
    const int n = DataMatrix.NrOfRows();
    if (n <= 1 || DataMatrix.NrOfColumns() < 4)
        return;
    int first = 1;
    int last = n;
    const int markers = SortedMarkers->Count();
    if (markers == 0) {
        while (last > 1 && DataMatrix(4, last) <= 5)
            --last;
    } else {
        // Positions come from files unchecked: keep the range inside the run.
        first = std::clamp(SortedMarkers->Items(0)->Position, 1, n);
        if (markers >= 2)
            last = std::clamp(SortedMarkers->Items(markers - 1)->Position, 1, n);
    }
    if (last < first)
        return;

    constexpr int kFull = 90;
    constexpr int kIdle = 0;
    constexpr int kIdleWait = 10;
    constexpr int kMinFull = 20;
    constexpr int kMinIdle = 10;
    int state = 0;
    int fullCount = 0, idleWaitCount = 0;
    int fullStart = 0, fullEnd = 0, idleStart = 0, idleEnd = 0;
    double estimate = 0.0;
    for (int i = first; i <= last; ++i) {
        const int t = DataMatrix(4, i);
        bool pair = false;
        switch (state) {
        case 0:
            if (t >= kFull) {
                ++fullCount;
                if (fullStart == 0)
                    fullStart = i;
            } else if (fullCount > kMinFull) {
                fullCount = 0;
                --i;
                fullEnd = i;
                state = 1;
            } else {
                fullCount = 0;
                fullStart = 0;
            }
            break;
        case 1:
            if (t >= kFull) {
                fullStart = 0;
                --i;
                state = 0;
            } else if (t == kIdle) {
                --i;
                state = 2;
            }
            break;
        case 2:
            if (t != kIdle) {
                --i;
                idleWaitCount = 0;
                state = 1;
            } else if (idleWaitCount < kIdleWait) {
                ++idleWaitCount;
            } else {
                idleWaitCount = 0;
                --i;
                state = 3;
            }
            break;
        default:
            if (t == kIdle) {
                if (idleStart == 0)
                    idleStart = i;
            } else {
                --i;
                idleEnd = i;
                if (idleEnd - idleStart >= kMinIdle) {
                    pair = true;
                    state = 0;
                } else {
                    state = 1;
                    idleStart = 0;
                }
            }
            break;
        }
        if (pair) {
            double uFull = 0, uIdle = 0, iFull = 0, variance = 0;
            DataMatrix.MeanVar(2, fullStart, 2, fullEnd, uFull, variance);
            DataMatrix.MeanVar(2, idleStart, 2, idleEnd, uIdle, variance);
            DataMatrix.MeanVar(3, fullStart, 3, fullEnd, iFull, variance);
            if (iFull != 0.0)
                estimate = std::fabs((uFull - uIdle) / iFull) * 10.0;
            fullStart = 0;
            idleStart = 0;
        }
        ImpVec.SetElem(i, estimate);
    }
}

bool TGlobalDlg::IsLastImport(const QString& fileName)
{
    return fileName.compare(QLatin1String("Last Import.txt"), Qt::CaseInsensitive) == 0
        || fileName.compare(QLatin1String("Last Import.zvr"), Qt::CaseInsensitive) == 0;
}

void TGlobalDlg::StartFileScan(QObject* wnd, const QString& folder, const QStringList& fileNames)
{
    StopFileScan();
    FileScan = std::make_unique<TFileListThread>(true);
    FileScan->SetWnd(wnd);
    FileScan->SetFileList(folder, fileNames);
    FileScan->start();
}

void TGlobalDlg::StopFileScan()
{
    // A handler that runs inside the stop may call it again: the outer call finishes the job.
    if (!FileScan || FStoppingScan)
        return;
    FStoppingScan = true;
    FileScan->Stop();
    FStoppingScan = false;
    TFileListThread* scan = FileScan.release();
    // Called from inside a progress handler: the scan is still on the stack below us.
    if (scan->Delivering())
        scan->deleteLater();
    else
        delete scan;
}

void TGlobalDlg::SortFileList()
{
    if (FileScan)
        FileScan->Sort(Options->LoadSaveSort);
}

int TGlobalDlg::FileListIndexOf(const TKalvoFileInfo* item) const
{
    return FileScan ? FileScan->IndexOf(item) : -1;
}
