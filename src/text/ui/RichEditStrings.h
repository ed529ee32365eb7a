#pragma once

// The lines (paragraphs) of a rich edit as a string list.

#include <QString>
#include <QStringList>

#include <cstdint>

class TCustomRichEdit2;

class TRichEditStrings
{
public:
    explicit TRichEditStrings(TCustomRichEdit2 *RichEdit) : FRichEdit(RichEdit) {}

    TCustomRichEdit2 *RichEdit() const { return FRichEdit; }
    // The paragraphs; an empty last one does not count.
    int32_t Count() const;
    QString Get(int32_t Index) const;
    void Put(int32_t Index, const QString &S);
    // Before line Index; at Count a new last line. Raises EOutOfResources when Index is beyond.
    void Insert(int32_t Index, const QString &S);
    void Add(const QString &S) { Insert(Count(), S); }
    void AddStrings(const QStringList &Strings);
    void Delete(int32_t Index);
    void Clear();
    QString Text() const;
    void SetText(const QString &Text);

private:
    TCustomRichEdit2 *FRichEdit;
};
