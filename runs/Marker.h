#pragma once
// Markers of a run: one named sample each, and the list that owns them.
#include <QList>
#include <cstdint>
#include <QString>

class TMarker {
public:
    TMarker(int position, const QString& name, char kind)
        : Name(name), Position(position), Kind(kind) {}

    QString Name;      // compared without regard to case
    int32_t Position;  // 1-based sample number; from a file it may lie outside the run
    char Kind;         // 0 normal, anything else an analysis marker

    // Set by hand with "Set analyse marker" (kind 1) or read from a file with any non-zero
    // kind: such a marker survives the lap detection and stands as a fixed point in it.
    bool IsAnalysis() const { return Kind != 0; }
};

// Owns its markers. Item access and Exchange as a plain pointer list; indexes outside
// 0..Count()-1 (0..Count() for Insert) throw std::out_of_range, as the list error did.
class TMarkerList {
public:
    TMarkerList() = default;
    virtual ~TMarkerList();
    TMarkerList(const TMarkerList&) = delete;
    TMarkerList& operator=(const TMarkerList&) = delete;

    QString FileName;

    int Count() const { return int(FItems.size()); }
    TMarker* Items(int index) const;
    TMarker* operator[](int index) const { return Items(index); }

    int Add(int position, const QString& name, char kind);
    void Insert(int index, int position, const QString& name, char kind);
    // An empty name is replaced by the first free "M <n>" (n from Count()+1 up), handed back.
    int AddAutoNamed(int position, QString& name, char kind);
    void DeleteByName(const QString& name);
    int IndexOfName(const QString& name) const;
    // Frees every marker; FileName stays.
    virtual void Clear();

    // Removes and frees the entry.
    void Delete(int index);
    void Exchange(int index1, int index2);

private:
    void CheckIndex(int index, int limit) const;
    QList<TMarker*> FItems;
};
