#pragma once
// The run information of one run file (name, date, duration, descriptive texts) without its
// samples, from a ".zvr" header or from the info line of a legacy ".txt" run.
#include "framework/DateTime.h"

#include <QString>

class QIODevice;
struct RunHeader;

class TKalvoFileInfo {
public:
    TKalvoFileInfo();

    QString FileName; // set by the user, never changed here
    QString Name;
    TDateTime DateTime = 0.0;
    double Duration = 0.0; // seconds
    QString Track;
    QString Driver;
    QString Car;
    QString Motor;
    QString Accu;
    QString Comment;
    bool Valid = false;

    // Texts empty, DateTime now, Duration 0, not valid; FileName stays.
    void Clear();
    // Fills the object from an info line: fields between eleven section signs.
    void ParseInfoLine(const QString& line);
    // Reads the file named by FileName. kind 0 text run, 1 ".zvr", anything else: by extension.
    // line is the info line when the caller has it already. False on every failure.
    bool ReadInfo(int kind, const QString& line);
    // The same from an open device, kind 0 or 1; what ReadInfo does after opening the file.
    bool ReadInfo(int kind, const QString& line, QIODevice& device);
    // Takes the texts and numbers of an accepted header; false (nothing taken) when not accepted.
    bool TakeHeader(const RunHeader& header);

    QString DateString() const;
    QString TimeString() const;
    QString DurationString() const;
};
