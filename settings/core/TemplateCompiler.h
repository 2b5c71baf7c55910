#pragma once
// The template compiler: a source text with one template a line,
// "<Name>;<Description>;<value 0>;<value 1>;...", each field ended by ';', compiled into
// 296-byte template records.
#include "settings/core/Templates.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace TemplateCompiler {

// One source line into t. Fields present overwrite t's, the others keep what the line before
// left (a line without any ';' changes nothing); fields after the 33rd value and text after the
// last ';' are ignored. False for a value that is not a decimal integer of 32 bits (blanks
// before it and a sign allowed); t is then partly overwritten.
bool ParseLine(const QString& line, TTemplate& t);

// A value field: leading blanks, an optional sign, decimal digits, within 32 bits.
std::optional<int32_t> ParseValue(const QString& field);

// The source text's lines, as a text editor shows them (a final line break ends the last line).
QStringList SourceLines(const QByteArray& text);

enum class TStatus {
    Done,           // every line compiled
    BadLine,        // compiling stopped at BadLine; the lines before it are in the target
    SourceUnreadable,
    SameFile,       // the target is the source itself
    WriteFailed,    // the target could not be written; it is as before
};

struct TResult {
    TStatus Status = TStatus::Done;
    int Compiled = 0; // lines whose records were written
    int BadLine = 0;  // 1-based line number when Status is BadLine
};

// Compiles every line up to the first bad one and adds their records to the target (append)
// or replaces the target by them. One template carries over from line to line, starting
// empty with all values 0. The target is written through a temporary file, so a failure
// leaves it as it was.
TResult Compile(const QString& source, const QString& target, bool append);

// Whether two names are the same existing file.
bool SameFile(const QString& a, const QString& b);

} // namespace TemplateCompiler
