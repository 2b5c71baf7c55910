#pragma once
// A program folder of the test's own with the viewer's data module over it, so that the
// import dialogs read their settings and write "Data/Last Import.zvr" there.
#include "runs/GlobalDlg.h"

#include <QByteArray>
#include <cstring>
#include <QTemporaryDir>
#include <memory>

struct ViewerFolder {
    ViewerFolder();
    ~ViewerFolder();
    QString ImportFile() const;
    QByteArray ImportBytes() const;
    // Puts a plain file where the data folder was, so the import cannot be written.
    bool BlockDataFolder();

    QTemporaryDir Dir;
    std::unique_ptr<TGlobalDlg> Global;
};

template <typename T> T ReadAt(const QByteArray& bytes, int offset)
{
    T v{};
    if (offset + int(sizeof v) <= bytes.size())
        std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}
