#include "viewer/Show.h"
#include "viewer/ShowParts.h"

#include "chart/RChart.h"
#include "chart/Scale.h"
#include "framework/Ansi.h"
#include "framework/Application.h"
#include "framework/Formats.h"
#include "framework/MessageBox.h"
#include "runs/Global.h"
#include "runs/KalvoFile.h"
#include "runs/KalvoFileInfo.h"
#include "viewer/Histo.h"
#include "viewer/ImportDialogs.h"
#include "viewer/Info.h"
#include "viewer/Load.h"
#include "viewer/PaintBox.h"
#include "viewer/Save.h"
#include "devicelink/Splash.h"
#include "devicelink/Wait.h"
#include "viewer/SetOptions.h"
#include "viewer/core/Layout.h"
#include "viewer/core/RunVectors.h"
#include "viewer/core/Section.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>


using namespace ShowParts;

void TShowDlg::ZoomBClick()
{
    // Zoom off: the detail charts show the whole run.
    const int N = GlobalDlg->DataMatrix.NrOfRows();
    const double right = N > 1 ? N : 1;
    for (TRChart* c : FDetailCharts)
        c->SetRange(1, 0, c->Scale1Y()->RangeLow(), right, c->Scale1Y()->RangeHigh());
    Zoomaus1->setText(ZoomB->isChecked() ? QStringLiteral("Zoom off") : QStringLiteral("Zoom on"));
    ZoomB->setToolTip(ZoomB->isChecked() ? QStringLiteral("Turn off zoom") : QStringLiteral("Turn on zoom"));
}

void TShowDlg::Power1Click()
{
    Power1->setChecked(true);
    Impedance1->setChecked(false);
    Temperature1->setChecked(false);
    for (int layer = 1; layer <= 3; ++layer) {
        ZoomData1->SetLayerVisib(layer, layer == 2);
        ZoomData1->ScaleY(layer)->SetVisible(layer == 2);
    }
    ZoomData1->SetActiveLayer(2);
    ZoomData1->ShowGraf();
}

void TShowDlg::ConnectZoom() {}
