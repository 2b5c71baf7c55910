#include "viewer/FolderLists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QStorageInfo>
#include <QStyle>
#include <QTimer>
#include <QtMath>

QString CleanFolder(const QString& folder)
{
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QString ExistingFolder(const QString& start, const QString& dataFolder, const QString& programFolder)
{
    if (!start.isEmpty()) {
        for (QString d = CleanFolder(start); d != QLatin1String("/"); d = CleanFolder(QFileInfo(d).path())) {
            if (QFileInfo(d).isDir())
                return d;
        }
        if (start == QLatin1String("/"))
            return start;
    }
    if (QFileInfo(dataFolder).isDir())
        return CleanFolder(dataFolder);
    return CleanFolder(programFolder);
}

namespace {

// Kernel and memory file systems: nothing a racer keeps runs on.
bool PseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo{"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2",
                                         "securityfs", "debugfs", "tracefs", "configfs", "fusectl", "mqueue",
                                         "hugetlbfs", "pstore", "bpf", "autofs", "binfmt_misc", "efivarfs",
                                         "squashfs", "nsfs", "rpc_pipefs", "ramfs", "overlay"};
    return pseudo.contains(type);
}

bool Inside(const QString& folder, const QString& root)
{
    return root == QLatin1String("/") || folder == root || folder.startsWith(root + QLatin1Char('/'));
}

} // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) { emit DriveChosen(itemData(index).toString()); });
}

void TDriveComboBox::Refill()
{
    clear();
    QStringList roots{QStringLiteral("/")};
    addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("/"), QStringLiteral("/"));
    const QString home = CleanFolder(QDir::homePath());
    if (!roots.contains(home)) {
        roots << home;
        addItem(style()->standardIcon(QStyle::SP_DirHomeIcon), home, home);
    }
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || PseudoFileSystem(volume.fileSystemType()))
            continue;
        const QString root = CleanFolder(volume.rootPath());
        if (roots.contains(root))
            continue;
        roots << root;
        const QString name = volume.name();
        addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), name.isEmpty() ? root : root + QStringLiteral("  [") + name + ']',
                root);
    }
}

void TDriveComboBox::ShowDriveOf(const QString& folder)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (Inside(folder, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    setCurrentIndex(best);
}

QString TDriveComboBox::Drive() const
{
    return currentData().toString();
}

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &TDirectoryListBox::OpenItem);
}

void TDirectoryListBox::OpenItem(QListWidgetItem* item)
{
    if (item)
        SetDirectory(item->data(Qt::UserRole).toString());
}

void TDirectoryListBox::SetDirectory(const QString& folder)
{
    QString dir = CleanFolder(folder.isEmpty() ? QDir::rootPath() : folder);
    while (!QFileInfo(dir).isDir() && dir != QLatin1String("/"))
        dir = CleanFolder(QFileInfo(dir).path());
    FDirectory = dir;

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QStringList chain;
    for (QString d = dir;; d = CleanFolder(QFileInfo(d).path())) {
        chain.prepend(d);
        if (d == QLatin1String("/"))
            break;
    }
    int level = 0;
    for (const QString& d : std::as_const(chain)) {
        const QString name = d == QLatin1String("/") ? d : QFileInfo(d).fileName();
        auto* item = new QListWidgetItem(open, QString(level * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, d);
        ++level;
    }
    setCurrentRow(count() - 1);
    const QStringList subfolders = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders) {
        auto* item = new QListWidgetItem(closed, QString(level * 2, QLatin1Char(' ')) + sub, this);
        item->setData(Qt::UserRole, dir == QLatin1String("/") ? dir + sub : dir + QLatin1Char('/') + sub);
    }
    emit Change(FDirectory);
}

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {}

void TFileListBox::SetDirectory(const QString& folder)
{
    FDirectory = CleanFolder(folder);
    Update();
}

void TFileListBox::Update()
{
    QDir dir(FDirectory);
    dir.setNameFilters(FMask.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    // Plain files only: a pipe or a device of a run's name is not listed.
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    FNames = FDirectory.isEmpty() ? QStringList() : dir.entryList();
    clear();
    addItems(FNames);
    emit Change();
}

TFindAnimation::TFindAnimation(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this))
{
    FTimer->setInterval(80);
    connect(FTimer, &QTimer::timeout, this, [this] {
        FFrame = (FFrame + 1) % 16;
        update();
    });
}

void TFindAnimation::Play()
{
    FFrame = 0;
    show();
    FTimer->start();
}

void TFindAnimation::Stop()
{
    FTimer->stop();
}

bool TFindAnimation::Active() const
{
    return FTimer->isActive();
}

void TFindAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width(), h = height();
    // The folder.
    const QRectF folder(w * 0.2, h * 0.3, w * 0.45, h * 0.5);
    p.setPen(QColor(0x80, 0x60, 0x00));
    p.setBrush(QColor(0xF0, 0xD0, 0x60));
    p.drawRect(folder.adjusted(0, -h * 0.08, -folder.width() * 0.6, -folder.height()));
    p.drawRect(folder);
    // The glass, circling.
    const double angle = FFrame * (2 * M_PI / 16);
    const QPointF centre(w * 0.55 + std::cos(angle) * w * 0.12, h * 0.5 + std::sin(angle) * h * 0.15);
    const double r = std::min(w, h) * 0.16;
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xC0, 0xE0, 0xFF, 0xC0));
    p.drawEllipse(centre, r, r);
    p.drawLine(centre + QPointF(r * 0.7, r * 0.7), centre + QPointF(r * 1.6, r * 1.6));
}
