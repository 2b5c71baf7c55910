#include "settings/Compile.h"

#include "framework/ui/Application.h"
#include "framework/ui/MessageBox.h"
#include "framework/Paths.h"
#include "settings/core/TemplateCompiler.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

TCompileDlg* CompileDlg = nullptr;

namespace {

constexpr uint32_t kCream = 0xF0FBFF;

QLabel* Text(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->adjustSize();
    l->move(left, top);
    return l;
}

void Error(QWidget* parent, const QString& text)
{
    Msg::MessageDlg(text, Msg::DialogKind::Error, Msg::Buttons::Ok, parent);
}

// The extension with its dot, empty when the name part has none.
QString Extension(const QString& path)
{
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

TCompileDlg::TCompileDlg(QWidget* parent) : TForm(parent, QStringLiteral("CompileDlg"), QStringLiteral("Compile templates"), DialogBorder)
{
    FixedLayout(404, 330);
    Text(this, QStringLiteral("Source:"), 12, 12);
    FromE = Place(new QLineEdit(this), "FromE", 12, 28, 352, 21);
    FromBrowseB = Place(new QToolButton(this), "FromBrowseB", 368, 28, 24, 21);
    Text(this, QStringLiteral("Target:"), 12, 58);
    ToE = Place(new QLineEdit(this), "ToE", 12, 74, 352, 21);
    ToBrowseB = Place(new QToolButton(this), "ToBrowseB", 368, 74, 24, 21);
    for (QToolButton* b : {FromBrowseB, ToBrowseB})
        b->setText(QStringLiteral("..."));
    AppendRB = Place(new QRadioButton(QStringLiteral("Append to target file (create if not exsits)"), this), "AppendRB",
                     12, 106, 380, 20);
    CreateRB = Place(new QRadioButton(QStringLiteral("Overwrite target file (create if not exists)"), this), "CreateRB",
                     12, 128, 380, 20);
    AppendRB->setChecked(true);
    auto* rule = Place(new QFrame(this), "RuleB", 12, 160, 380, 2);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Text(this, QStringLiteral("Source file format:"), 12, 170);
    const QString format = QStringLiteral("<Name>;<Description>;<Float1>;<Float2>;...<Float32>");
    Text(this, format, 24, 188);
    Text(this, format, 24, 204);
    Text(this, QStringLiteral("....."), 24, 220);
    Text(this, QStringLiteral("ATTENTION: <Name> and <Description> MUST NOT contain the character ';'"), 12, 244);
    CompileB = Place(new QToolButton(this), "CompileB", 222, 284, 80, 30);
    CompileB->setText(QStringLiteral("Compile"));
    CompileB->setToolTip(QStringLiteral("Compile templates with these settings"));
    CancelB = Place(new QToolButton(this), "CancelB", 312, 284, 80, 30);
    CancelB->setText(QStringLiteral("Abort"));
    CancelB->setToolTip(QStringLiteral("Exit without compiling"));
    for (QWidget* w : std::initializer_list<QWidget*>{FromE, FromBrowseB, ToE, ToBrowseB, AppendRB, CreateRB, CompileB, CancelB})
        PreviewKeys(w);

    connect(CompileB, &QToolButton::clicked, this, &TCompileDlg::CompileBClick);
    connect(CancelB, &QToolButton::clicked, this, &TCompileDlg::CancelBClick);
    connect(FromBrowseB, &QToolButton::clicked, this, &TCompileDlg::FromBrowseBClick);
    connect(ToBrowseB, &QToolButton::clicked, this, &TCompileDlg::ToBrowseBClick);
    FormCreate();
}

void TCompileDlg::FormCreate()
{
    InitialDir = ProgramFolder();
}

void TCompileDlg::FormShow()
{
    for (QLineEdit* e : {FromE, ToE}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, ColorFromBGR(kCream));
        e->setPalette(pal);
    }
    if (FromE->text().isEmpty())
        FromE->setText(ProgramFolder());
    if (ToE->text().isEmpty())
        ToE->setText(ProgramFolder() + QStringLiteral("Templates.tpl"));
    FromE->setFocus();
}

void TCompileDlg::FormKeyDown(QKeyEvent* event)
{
    EnterRunsEscapeCloses(event, [this] { CompileBClick(); });
}

void TCompileDlg::CancelBClick()
{
    reject();
}

void TCompileDlg::FromBrowseBClick()
{
    const QString name = QFileDialog::getOpenFileName(this, QString(), InitialDir, QStringLiteral("CSV files (*.csv)"));
    if (!name.isEmpty())
        FromE->setText(QDir::toNativeSeparators(name));
}

void TCompileDlg::ToBrowseBClick()
{
    const QString name = QFileDialog::getSaveFileName(this, QString(), InitialDir, QStringLiteral("Template files (*.tpl)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty())
        ToE->setText(QDir::toNativeSeparators(name.endsWith(QStringLiteral(".tpl"), Qt::CaseInsensitive)
                                                  ? name
                                                  : name + QStringLiteral(".tpl")));
}

void TCompileDlg::CompileBClick()
{
    QString source = FromE->text();
    if (Extension(source).isEmpty())
        source += QStringLiteral(".csv");
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile()) {
        Error(this, QStringLiteral("Source file \"%1\" does not exist!").arg(source));
        FromE->setFocus();
        return;
    }
    QString target = ToE->text();
    if (FileNamePart(target).isEmpty() || QFileInfo(target).isDir()) {
        QString folder = target;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        const QString name = FileNamePart(source);
        target = folder + name.left(std::max<qsizetype>(0, name.size() - 3)) + QStringLiteral("tpl");
    }
    const QString extension = Extension(target);
    if (extension.compare(QStringLiteral(".tpl"), Qt::CaseInsensitive) != 0) {
        Error(this, QStringLiteral("Invalid target file extension \"%1\"").arg(extension));
        ToE->setFocus();
        return;
    }
    TemplateCompiler::TResult result;
    {
        THourglass hourglass;
        result = TemplateCompiler::Compile(source, target, AppendRB->isChecked());
    }
    switch (result.Status) {
    case TemplateCompiler::TStatus::Done:
        accept();
        return;
    case TemplateCompiler::TStatus::BadLine:
        // The lines before it are in the target; the dialog stays for another try.
        Error(this, QStringLiteral("Line %1 invalid!").arg(result.BadLine));
        FromE->setFocus();
        return;
    case TemplateCompiler::TStatus::SameFile:
        Error(this, QStringLiteral("Target file \"%1\" is the source file!").arg(target));
        ToE->setFocus();
        return;
    case TemplateCompiler::TStatus::SourceUnreadable:
        Error(this, QStringLiteral("Source file \"%1\" cannot be read!").arg(source));
        FromE->setFocus();
        return;
    case TemplateCompiler::TStatus::WriteFailed:
        Error(this, QStringLiteral("Target file \"%1\" cannot be written!").arg(target));
        ToE->setFocus();
        return;
    }
}
