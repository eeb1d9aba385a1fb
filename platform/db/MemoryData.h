#pragma once
// TRxMemoryData: an in-memory table. Its structure is the fields added before Open (or copied from
// another dataset); opening gives an empty table, closing empties it. Posts and deletes take effect
// at once; nothing is written anywhere.
#include "db/DataSet.h"

enum class TLoadMode { lmCopy, lmAppend };

class TRxMemoryData : public TDataSet {
    Q_OBJECT
public:
    explicit TRxMemoryData(QObject *owner = nullptr) : TDataSet(owner) {}

    void EmptyTable() { emptyRows(); }
    // Closes the table and takes the source's fields (names, types, sizes) as its structure.
    void CopyStructure(TDataSet *source);
    // lmCopy: the source's structure and rows; lmAppend: the source's rows added to this table,
    // field by field by name (or by position). The source's cursor does not move. At most
    // recordCount rows when it is above 0. Returns the number of rows added.
    int LoadFromDataSet(TDataSet *source, int recordCount = 0, TLoadMode mode = TLoadMode::lmCopy, bool byName = true);
    // Field names separated by ";".
    void SortOnFields(const QString &fieldNames, bool caseInsensitive = true, bool descending = false)
    {
        sortRows(fieldNames, caseInsensitive, descending);
    }

protected:
    db::ResultSet fetch() override;
    bool refetchOnRefresh() const override { return false; }
};

// Copies the source's current record into the destination's record being edited or inserted, by
// field name or by position; calculated destination fields are left alone.
void AssignRecord(TDataSet *source, TDataSet *dest, bool byName);
