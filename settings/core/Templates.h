#pragma once
// Motor templates: a named frequency-graph curve of 33 values with a description, kept in
// "Templates.tpl" as a plain sequence of 296-byte records without a header.
#include "settings/core/Levels.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

#pragma pack(push, 1)
// One record of a template file, little-endian.
struct TTemplateRecord {
    int16_t Version;                        // 1
    int32_t Values[Levels::Columns];        // column 0 first
    char Name[33];                          // NUL-terminated, zero-filled after the text
    char Description[129];                  // likewise
};
#pragma pack(pop)
static_assert(sizeof(TTemplateRecord) == 296);
static_assert(offsetof(TTemplateRecord, Values) == 2);
static_assert(offsetof(TTemplateRecord, Name) == 134);
static_assert(offsetof(TTemplateRecord, Description) == 167);

constexpr int TemplateRecordSize = int(sizeof(TTemplateRecord));
constexpr int TemplateVersion = 1;
constexpr int TemplateNameLength = 32;
constexpr int TemplateDescriptionLength = 128;

class TTemplate {
public:
    // A value v stands for graph level trunc(v x 0.5), so 0..258 cover the levels 0..129.
    std::array<int32_t, Levels::Columns> Values{};
    QString Name;
    QString Description;

    // One record from the device's position; false, and the values untouched, when fewer than
    // 296 bytes remain or the version is not 1.
    bool ReadFromStream(QIODevice& stream);
    // The record with the texts cut to 32 and 128 characters; true when all 296 bytes went.
    bool WriteToStream(QIODevice& stream) const;
    // The record's bytes as written.
    QByteArray RecordBytes() const;

private:
    TTemplateRecord FRecord{};
};

class TTemplates {
public:
    int Count() const { return int(FItems.size()); }
    // 0-based.
    const TTemplate& At(int index) const { return *FItems[std::size_t(index)]; }
    void Clear() { FItems.clear(); }
    void Append(std::unique_ptr<TTemplate> t) { FItems.push_back(std::move(t)); }

    // Replaces the list by the file's templates up to the first record that is short or of
    // another version; the number read, or -1 when the file cannot be opened.
    int LoadFromFile(const QString& fileName);

private:
    std::vector<std::unique_ptr<TTemplate>> FItems;
};
