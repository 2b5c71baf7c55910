#include "ViewerWindows.h"

#include "framework/ui/Application.h"
#include "framework/Formats.h"
#include "runs/Global.h"
#include "viewer/ImportDialogs.h"
#include "viewer/KalvoWindows.h"
#include "viewer/Show.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include "tests/support/RunBytes.h"
#include "tests/support/WhenModal.h"

void ViewerWindows::SetUp()
{
    ProgramWindows::SetUp();
    if (HasFatalFailure())
        return;
    KalvoWindows::CreateAll();
    ShowDlg->resize(1100, 760);
    ShowDlg->show();
}

void ViewerWindows::TearDown()
{
    ImportDialogs::SetRunner({});
    if (ShowDlg)
        ShowDlg->FModified = false;
    KalvoWindows::DestroyAll();
    ProgramWindows::TearDown();
}

QString ViewerWindows::DataFolder() const
{
    return QDir(folder.path()).filePath(QStringLiteral("Data")) + '/';
}

QString ViewerWindows::WriteRun(const QString& name, const QByteArray& bytes) const
{
    const QString path = DataFolder() + name;
    EXPECT_TRUE(RunBytes::Write(path, bytes)) << path.toStdString();
    return path;
}

void ViewerWindows::Load(const QString& path)
{
    ShowDlg->FRunFileName = path;
    ShowDlg->ShowRun();
}

void ViewerWindows::WhenModal(std::function<void()> fn)
{
    TestModal::WhenModal([fn](QWidget*) { fn(); });
}
