#pragma once
// The viewer's data module: the loaded run's samples and what is derived from them, the
// histogram bins, the two marker lists, the settings, the folder scan and the table colours.
// One instance, created by the main window at the start of its FormCreate; the windows use
// its members directly.
#include "framework/Matrix.h"
#include "runs/FileListThread.h"
#include "runs/KalvoOptions.h"
#include "runs/Marker.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TGlobalDlg : public QObject {
    Q_OBJECT
public:
    // Reads the settings (writing "Kalvo.ini" when it is missing) and makes sure that the
    // folder "Data" exists beside the program; when it cannot be created DataFolderOK is false
    // and the main window says where the output goes instead. Sets GlobalDlg when it is none.
    explicit TGlobalDlg(QObject* owner = nullptr);
    ~TGlobalDlg() override;

    TIntMatrix DataMatrix{4, 1}; // rows = samples; 1 Temperature, 2 Voltage, 3 Current, 4 Throttle
    TVector PowerVec{1};
    TIntVector CurrentVec{1};    // current histogram, 40 bins
    TIntVector ThrottleVec{1};   // throttle histogram, 20 bins
    TVector ImpVec{1};           // impedance estimate per sample
    TIntVector BreakVec{1};      // brake histogram, 20 bins
    std::unique_ptr<TMarkerList> Markers;       // in the order added; FileName = the run's file
    std::unique_ptr<TMarkerList> SortedMarkers; // copies ordered by Position, equal ones as added
    std::unique_ptr<TFileListThread> FileScan;  // none when no scan exists
    bool DataFolderOK = false;
    std::unique_ptr<TKalvoOptions> Options;
    // Table colours as 0xAARRGGBB, the layout QColor takes: even rows button face, odd rows
    // cream (also a selected row's text), a selected row's background. The main window puts in
    // the system's colours; a module without a window keeps these.
    uint32_t RowColors[2] = {0xFFF0F0F0u, 0xFFFFFBF0u};
    uint32_t HighlightColor = 0xFF0078D7u;

    // Charge over the rows: (last - first) x 16.384 x mean / 3600; with computeMean the mean
    // of the Current column over first..last is used instead of the given one.
    long double Capacity(int first, int last, bool computeMean, double mean) const;
    // Both return the index of the new marker in SortedMarkers.
    int AddMarker(int position, const QString& name, char kind);
    // An empty name becomes the automatic name, handed back.
    int AddMarkerAuto(int position, QString& name, char kind);
    // The first marker of that name (case ignored) leaves both lists; nothing when none.
    void DeleteMarker(const QString& name);
    // The marker at that index of SortedMarkers leaves both lists, whatever its name: never a
    // namesake. Nothing for an index outside the list.
    void DeleteSortedMarker(int index);
    // Every marker leaves both lists, or with keepAnalysis every marker but the analysis ones
    // (any non-zero kind).
    void DeleteAllMarkers(bool keepAnalysis);
    void SetMarkerFileName(const QString& fileName);
    // Index in SortedMarkers of the first marker of that name, case ignored; -1 when none.
    int MarkerIndex(const QString& name) const;
    // "Data%06d.txt" with the next export number; counts on and saves the settings.
    QString NextExportName();
    // Bit 1 CurrentVec, 2 ThrottleVec, 4 BreakVec.
    void ClearHistograms(int mask);
    // ImpVec from the throttle, voltage and current columns, between the outer markers.
    void ComputeImpedance();
    // The bare name is "Last Import.txt" or "Last Import.zvr", case ignored.
    static bool IsLastImport(const QString& fileName);

    // Stops any scan, then scans the named files of folder; wnd gets the progress messages
    // (see TFileListThread::SetWnd), none when null.
    void StartFileScan(QObject* wnd, const QString& folder, const QStringList& fileNames);
    // Ends the scan, delivering its last messages (the handlers run inside), and frees it
    // with its items.
    void StopFileScan();
    // Need a scan.
    void SortFileList();
    int FileListIndexOf(const TKalvoFileInfo* item) const;

    // The folder "Data" beside the program, with its trailing separator.
    static QString DataFolder();

signals:
    // A settings save failed; emitted once until a save succeeds again.
    void OptionsSaveFailed(const QString& fileName);

private:
    void DataModuleCreate();
    void DataModuleDestroy();

    bool FStoppingScan = false;
};

extern TGlobalDlg* GlobalDlg;
