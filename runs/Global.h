#pragma once
// Chief header of the recorded runs: run files, run information, markers, viewer settings,
// the data module with its global instance GlobalDlg, and the folder scan.
#include "runs/FileListThread.h"
#include "runs/GlobalDlg.h"
#include "runs/KalvoFile.h"
#include "runs/KalvoFileInfo.h"
#include "runs/KalvoOptions.h"
#include "runs/Marker.h"
#include "runs/RunRecords.h"
