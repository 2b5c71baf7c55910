#pragma once
// Program folders and folders of runs for the settings, data-module and scan tests. Run
// headers are built byte by byte from the ".zvr" layout, not through the run classes.
#include "tests/support/RunBytes.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace ScanFixture {

// The descriptive part of a run header.
struct RunText {
    QByteArray Track{}, Driver{}, Car{}, Motor{}, Accu{};
    double DateTime = 0.0; // days since 30 December 1899
    double Duration = 0.0; // seconds
};

// A 1024-byte header (FormatId 1, Version 2, no samples or markers) holding the texts.
QByteArray RunHeaderBytes(const RunText& text);
// The header followed by sampleCount zero samples, with counts and sizes to match.
QByteArray RunFileBytes(const RunText& text, int sampleCount = 0);

inline bool WriteFile(const QString& path, const QByteArray& bytes) { return RunBytes::Write(path, bytes); }
inline QByteArray ReadFile(const QString& path) { return RunBytes::Read(path); }

// A temporary folder made the program folder for the object's lifetime.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // With the trailing separator.
    QString Path() const;
    QString File(const QString& name) const { return Path() + name; }
    // Points the program at a folder inside this one that cannot be created or written: its
    // parent is a plain file.
    QString MakeUnwritable();
    // Undoes MakeUnwritable: the folder now exists and is empty.
    void MakeWritable();

private:
    QTemporaryDir FDir;
};

using ScopedFormats = ::ScopedFormatSettings;
// dd.MM.yyyy, HH:mm:ss, ':' between minutes and seconds.
inline TFormatSettings DayFirstFormats() { return GermanFormats(); }

} // namespace ScanFixture
