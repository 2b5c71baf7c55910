#pragma once
// Helpers of the load and save dialog tests: runs with given texts, waiting for a table to fill,
// and the names of a table's items in row order.
#include "tests/support/RunBytes.h"

#include <QString>
#include <functional>
#include <vector>

class TRunTableForm;

namespace RunTableDialogs {

// A run of a few samples with these texts.
QByteArray RunWith(const char* track, const char* driver, const char* car = "Falcon", const char* motor = "19T",
               const char* accu = "LiPo 2S", double dateTime = 38718.5, double duration = 180.0);
// Serves events until done answers true; false after ms milliseconds.
bool Serve(const std::function<bool()>& done, int ms = 5000);
// Serves events until the scan has ended with rows rows received.
bool WaitForTable(const TRunTableForm* form, int rows, int ms = 5000);
// The file names of the scan's items in row order.
std::vector<QString> RowFiles(const TRunTableForm* form);
// The driver of each row.
std::vector<QString> RowDrivers(const TRunTableForm* form);

} // namespace RunTableDialogs
