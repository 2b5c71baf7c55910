#pragma once
// A recorded run in memory: the 1024-byte header, the samples and the markers, each held in
// the ".zvr" layout so that loading and saving are block copies.
#include "runs/KalvoFileInfo.h"
#include "runs/RunRecords.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

class QIODevice;

class TKalvoFile {
public:
    TKalvoFile();
    virtual ~TKalvoFile();
    TKalvoFile(const TKalvoFile&) = delete;
    TKalvoFile& operator=(const TKalvoFile&) = delete;

    int32_t Kind = -1; // -1 nothing loaded, 0 legacy text run, 1 ".zvr" run
    std::unique_ptr<RunHeader> Header;
    std::unique_ptr<SampleRecord[]> Samples; // at least Header->SampleCount records
    std::unique_ptr<MarkerRecord[]> Markers; // at least Header->MarkerCount records
    QIODevice* Stream = nullptr;             // only while Save or the binary read runs
    std::unique_ptr<QStringList> Lines;      // lines of a text run, until Close
    std::unique_ptr<TKalvoFileInfo> FileInfo;

    // Records the arrays have room for; a count read from a file may claim more.
    int SampleCapacity() const { return FSampleCapacity; }
    int MarkerCapacity() const { return FMarkerCapacity; }

    // Empty run with room for n samples and m markers, default header, counts 0.
    bool New(int n, int m);
    // Zero-filled arrays of n (m) records with the counts and byte sizes to match. Need a header;
    // a negative count is taken as 0.
    void SetSampleCount(int n);
    void SetMarkerCount(int m);
    // ".zvr" or legacy ".txt"; false on any failure. A missing file leaves the object as it was.
    bool Load(const QString& FileName);
    // Writes the ".zvr" layout through a temporary file beside the run, renamed over the
    // previous file, so that file survives any failure; a folder that allows no new file
    // fails the save.
    bool Save(const QString& FileName);
    void Close();
    // Reads the file named by FileInfo->FileName.
    bool ReadBinary();
    // The same from an open random-access device. A header whose sizes disagree with its counts
    // or with the bytes the device holds is rejected before anything is allocated.
    bool ReadBinary(QIODevice& device);
    // Builds the run from Lines; needs the default header and FileInfo as Load leaves them.
    bool ParseText();

    // Lines of a legacy text file: Windows-1252, ending at CR, LF or CR LF; a NUL ends the text.
    static QStringList SplitLines(const QByteArray& bytes);

private:
    int FSampleCapacity = 0;
    int FMarkerCapacity = 0;
};
