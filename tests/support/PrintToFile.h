#pragma once
// Answers Qt's own print dialog as a user printing to a file does: the dialog's file entry
// chosen (the only entry where no printer is installed), the proposed name kept, Print pressed.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

namespace TestPrintDialog {

// A home folder of the test's own while it lives, where the dialog puts a plain file name.
class TScopedHome {
public:
    TScopedHome() : m_saved(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(m_dir.path())); }
    ~TScopedHome() { qputenv("HOME", m_saved); }
    TScopedHome(const TScopedHome&) = delete;
    TScopedHome& operator=(const TScopedHome&) = delete;
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// While it lives, the next print dialog that comes up is answered, also one opened from
// another modal window.
class TAcceptProposedFile {
public:
    TAcceptProposedFile()
    {
        QObject::connect(&m_wait, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->inherits("QPrintDialog"))
                return;
            m_wait.stop();
            Answer(static_cast<QDialog*>(modal));
        });
        m_wait.start(5);
    }
    TAcceptProposedFile(const TAcceptProposedFile&) = delete;
    TAcceptProposedFile& operator=(const TAcceptProposedFile&) = delete;

    bool seen = false;
    QString proposed; // the output file as the dialog proposed it
    QStringList refusals; // the texts of the message boxes the dialog answered Print with
    bool accepted = false; // the dialog closed on Print

private:
    void Answer(QDialog* dialog)
    {
        seen = true;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (!printers || !file || !print) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        proposed = file->text();
        // Message boxes the dialog raises while it checks the file are closed and noted.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusals << box->text();
                box->reject();
            }
        });
        boxes.start(5);
        print->click();
        boxes.stop();
        accepted = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        if (dialog->isVisible())
            dialog->reject();
    }

    QTimer m_wait;
};

} // namespace TestPrintDialog
