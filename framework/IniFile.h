#pragma once
// An ini file with the semantics of the Windows profile functions: sections and keys are
// found without regard to case, new sections and keys are appended in the order they are
// first written, and every write reaches the disk at once. Values are single-byte text.
// Anything at the file's path that is not a regular file (a pipe, a device, a folder) reads as
// an unreadable file: its keys read as their defaults and every write fails.
#include <QString>
#include <QStringList>
#include <functional>

class TIniFile {
public:
    explicit TIniFile(QString fileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A missing or non-numeric value reads as def; "$" and "0x" hexadecimal are accepted.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any non-zero integer is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const; // the keys, in file order

    // Each returns false when the file could not be written; the previous file stays whole.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value); // 1 or 0
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    QStringList readLines(bool* ok = nullptr) const;
    bool writeLines(const QStringList& lines);

    QString m_fileName;
};

// A program's options save: a failure goes to onError once, not again until a save has
// succeeded, so a folder that cannot be written asks the user once. Returns ok.
bool ReportIniSave(bool ok, const QString& fileName, bool& reported,
                   const std::function<void(const QString& fileName)>& onError);
