#pragma once
// Things that stand at a file's path but are no regular file: a named pipe (opening it for
// reading waits for a writer), a link to /dev/zero (a device that reads without end) and a
// folder. A reader that opens them as files hangs or fills memory, so tests that hand them
// over run guarded (ChildTest::RunsHereGuarded).
#include <QString>

namespace NotAFile {

enum class Kind { Pipe, Device, Folder };

struct Case {
    const char* name;
    Kind kind;
};

inline constexpr Case kCases[] = {
    {"a link to /dev/zero", Kind::Device},
    {"a named pipe", Kind::Pipe},
    {"a folder", Kind::Folder},
};

// Creates it at path; false when that failed.
bool Make(Kind kind, const QString& path);
// The same thing is still there: nothing has replaced it by a file (a link is not followed).
bool IsStill(Kind kind, const QString& path);

} // namespace NotAFile
