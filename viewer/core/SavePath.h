#pragma once
// The save dialog's decisions without its window: the texts it proposes for a run, the path a
// file name makes, whether a file name can be one, whether saving must ask before replacing a
// file, which empty texts become "n/a", and the export number an import is offered.
#include <QString>
#include <functional>

class TKalvoFileInfo;

namespace SavePath {

// The edits' texts as the dialog fills them when it is shown.
struct TFields {
    QString Track, Driver, Car, Motor, Accu, Name, File, Comment;
    QString Date, Time, Duration; // the value labels
};

// info: the run information of the run file, none when it could not be read. exportBase is
// asked for only for a readable import ("Data" and six digits), since asking uses up a number.
TFields Propose(const TKalvoFileInfo* info, const QString& runPath, const std::function<QString()>& exportBase);

// folder + file base + ".zvr" with one separator between them, also at the root.
QString Join(const QString& folder, const QString& fileBase);
// A base that cannot name a file in a folder here: a separator or a NUL. An empty base is
// allowed (it names ".zvr").
bool ValidFileBase(const QString& fileBase);

// Saving to path must ask first when a file is there, unless it is the run's own file that the
// dialog proposed (saved in place). Paths are compared exactly: names differing in case are
// different files here.
bool AskBeforeReplacing(const QString& path, const QString& proposedPath, const QString& runPath, bool exists);

// "n/a" for an empty run text (track, driver, car, motor, accu, comment).
inline QString OrNotAvailable(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("n/a") : text;
}

// The first export number from serNr on whose "Data%06d.zvr" is not taken (at most `probes`
// numbers are tried; then serNr itself).
int FreeExportNumber(int serNr, const std::function<bool(const QString& fileName)>& taken, int probes = 100000);

} // namespace SavePath
