#include "viewer/core/SavePath.h"

#include "runs/GlobalDlg.h"
#include "runs/KalvoFileInfo.h"

#include <QDir>

namespace SavePath {
namespace {

QString BareName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The bare name without its last four characters (the extension of a run file).
QString WithoutExtension(const QString& path)
{
    const QString name = BareName(path);
    return name.left(qMax(0, int(name.size()) - 4));
}

QString UnlessNotAvailable(const QString& text)
{
    return text == QLatin1String("n/a") ? QString() : text;
}

} // namespace

TFields Propose(const TKalvoFileInfo* info, const QString& runPath, const std::function<QString()>& exportBase)
{
    TFields f;
    if (!info || !info->Valid) {
        f.Name = f.File = WithoutExtension(runPath);
        return f;
    }
    f.Track = UnlessNotAvailable(info->Track);
    f.Driver = UnlessNotAvailable(info->Driver);
    f.Car = UnlessNotAvailable(info->Car);
    f.Motor = UnlessNotAvailable(info->Motor);
    f.Accu = UnlessNotAvailable(info->Accu);
    f.Date = info->DateString();
    f.Time = info->TimeString();
    f.Duration = info->DurationString();
    if (TGlobalDlg::IsLastImport(BareName(runPath)) && exportBase) {
        f.Name = f.File = exportBase();
    } else {
        f.Name = UnlessNotAvailable(info->Name);
        f.File = WithoutExtension(runPath);
    }
    f.Comment = UnlessNotAvailable(info->Comment);
    return f;
}

QString Join(const QString& folder, const QString& fileBase)
{
    QString dir = QDir::fromNativeSeparators(folder);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + fileBase + QStringLiteral(".zvr");
}

bool ValidFileBase(const QString& fileBase)
{
    return !fileBase.contains(QLatin1Char('/')) && !fileBase.contains(QChar(0));
}

bool AskBeforeReplacing(const QString& path, const QString& proposedPath, const QString& runPath, bool exists)
{
    if (!exists)
        return false;
    const QString target = QDir::cleanPath(path);
    return !(target == QDir::cleanPath(proposedPath) && target == QDir::cleanPath(runPath));
}

int FreeExportNumber(int serNr, const std::function<bool(const QString&)>& taken, int probes)
{
    int n = serNr;
    for (int i = 0; i < probes; ++i, n = int(unsigned(n) + 1u)) {
        if (!taken(QString::asprintf("Data%06d.zvr", n)))
            return n;
    }
    return serNr;
}

} // namespace SavePath
