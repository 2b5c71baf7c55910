#pragma once
// The folder and file choice of the load and save dialogs: a drive box offering the file
// system root, the home folder and the mounted volumes; a folder list whose folder is the
// chosen one; an invisible file list holding a snapshot of that folder's run files by mask;
// and the small animation that runs while a folder is scanned. None of them changes the
// process's working folder.
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

class QTimer;

// Absolute, without a trailing separator except for the root.
QString CleanFolder(const QString& folder);
// The folder to open for a start folder: itself, else its nearest existing parent below the
// root, else the data folder, else the program folder.
QString ExistingFolder(const QString& start, const QString& dataFolder, const QString& programFolder);

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // Lists the root, the home folder and the mounted volumes that hold files (no pseudo
    // file systems), each once.
    void Refill();
    // Shows the drive that holds the folder (the longest root it lies in).
    void ShowDriveOf(const QString& folder);
    QString Drive() const;

signals:
    // The user picked a drive: its root.
    void DriveChosen(const QString& root);
};

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    QString Directory() const { return FDirectory; }
    // Lists the folder's ancestors and its subfolders and reports the change; a folder that
    // does not exist opens its nearest existing parent.
    void SetDirectory(const QString& folder);

signals:
    void Change(const QString& folder);

private:
    void OpenItem(QListWidgetItem* item);
    QString FDirectory;
};

class TFileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFileListBox(QWidget* parent = nullptr);

    // Patterns separated by ";", matched without regard to case ("*.zvr;*.txt").
    void SetMask(const QString& mask) { FMask = mask; }
    QString Mask() const { return FMask; }
    void SetDirectory(const QString& folder);
    QString Directory() const { return FDirectory; }
    // Re-reads the folder: plain files by the mask, also names that begin with a dot, sorted
    // without regard to case; reports every re-reading.
    void Update();
    // The snapshot of the last re-reading.
    const QStringList& Names() const { return FNames; }

signals:
    void Change();

private:
    QString FMask = QStringLiteral("*.zvr");
    QString FDirectory;
    QStringList FNames;
};

// A folder with a magnifying glass circling over it, played while a scan runs.
class TFindAnimation : public QWidget {
    Q_OBJECT
public:
    explicit TFindAnimation(QWidget* parent = nullptr);
    void Play();
    void Stop();
    bool Active() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* FTimer;
    int FFrame = 0;
};
