#include "SettingsWindows.h"

#include "framework/ui/Application.h"
#include "framework/Formats.h"
#include "settings/Main.h"
#include "settings/StatusBar.h"
#include "settings/ZandrelWindows.h"
#include "tests/support/WhenModal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTest>
#include <QLineEdit>
#include <QTimer>

void SettingsWindows::SetUp()
{
    ProgramWindows::SetUp();
    if (HasFatalFailure())
        return;
    if (startInSetUp)
        Start();
}

void SettingsWindows::Start()
{
    ZandrelWindows::CreateAll();
    window = MainDlg;
    window->show();
}

void SettingsWindows::TearDown()
{
    ZandrelWindows::DestroyAll();
    window = nullptr;
    ProgramWindows::TearDown();
}

QString SettingsWindows::FolderPath(const QString& name) const
{
    return QDir(folder.path()).filePath(name);
}

void SettingsWindows::WhenModal(std::function<void(QWidget* dialog)> fn)
{
    TestModal::WhenModal(std::move(fn));
}

void SettingsWindows::AnswerFileDialog(const QString& path)
{
    WhenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->objectName().toStdString();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name field, as a user would.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(path);
        // The dialog resolves the typed name against the folder it lists, which its model loads
        // in a thread; accepting before that may take the file still selected in the list, and
        // the dialog's own replace question would then wait for an answer no test gives.
        const auto chosen = [dialog] { return QDir::cleanPath(dialog->selectedFiles().value(0)); };
        // A file selected in the list (the proposed name, once the folder was read) also wins
        // over the typed text while the name field lacks the focus, as it may offscreen.
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        const auto taken = [&] {
            if (chosen() != QDir::cleanPath(path) && list)
                list->clearSelection();
            return chosen() == QDir::cleanPath(path);
        };
        if (!QTest::qWaitFor(taken, 5000)) {
            ADD_FAILURE() << "the dialog took " << chosen().toStdString() << " for " << path.toStdString();
            dialog->reject();
            return;
        }
        static_cast<QDialog*>(dialog)->accept();
    });
}

QColor SettingsWindows::LampColor() const
{
    const QRect r = window->StatusBar->PanelRect(0);
    const QImage image = window->StatusBar->grab().toImage();
    return image.pixelColor(r.center());
}
