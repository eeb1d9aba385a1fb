/*
 * Fills an in-memory table from another dataset. A load settles the structure, opens the table,
 * pairs destination data fields with source fields, then appends and posts one row at a time.
 * AssignRecord uses the same pairing for a single record and leaves posting to its caller.
 */
#include "db/MemoryData.h"

#include "db/DatabaseError.h"

// Returns columns without rows, which is why an opened table starts empty; calculated fields get
// no column.
db::ResultSet TRxMemoryData::fetch()
{
    db::ResultSet rs;
    for (const auto &f : m_fields)
        if (f->FieldKind() == TFieldKind::fkData)
            rs.columns.push_back(db::ColumnInfo{f->FieldName(), f->DataType(), f->Size()});
    if (rs.columns.empty())
        error(QStringLiteral("No fields defined"));
    return rs;
}

void TRxMemoryData::CopyStructure(TDataSet *source)
{
    if (!source)
        return;
    // A null source has already returned, so it costs the table neither its fields nor its rows.
    Close();
    clearFields();
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField *f = source->Fields(i);
        AddField(f->FieldName(), f->DataType(), f->Size())->Required = f->Required;
    }
}

namespace {

TField *sourceFieldFor(TDataSet *source, TDataSet *dest, int destIndex, bool byName)
{
    const TField *d = dest->Fields(destIndex);
    if (byName)
        return source->FindField(d->FieldName());
    // By position among the data fields of the destination.
    int position = 0;
    // For destination fields data, calculated, data, index 2 gives position 1: the calculated
    // field uses up no source field.
    for (int i = 0; i < destIndex; ++i)
        if (dest->Fields(i)->FieldKind() == TFieldKind::fkData)
            ++position;
    // Null when the source has too few fields; callers then leave that destination field
    // unassigned.
    return position < source->FieldCount() ? source->Fields(position) : nullptr;
}

}  // namespace

int TRxMemoryData::LoadFromDataSet(TDataSet *source, int recordCount, TLoadMode mode, bool byName)
{
    if (!source || !source->Active())
        return 0;
    if (mode == TLoadMode::lmCopy) {
        CopyStructure(source);
        Open();
    } else if (!Active()) {
        Open();
    }
    CheckBrowseMode();
    // Paired once, before the loop, so names are not looked up again for every row.
    std::vector<std::pair<TField *, int>> pairs;  // destination field, source field index
    for (int i = 0; i < FieldCount(); ++i) {
        if (Fields(i)->FieldKind() != TFieldKind::fkData)
            continue;
        if (TField *s = sourceFieldFor(source, this, i, byName))
            pairs.emplace_back(Fields(i), s->Index());
    }
    int added = 0;
    DisableControls();
    try {
        // With five source rows, a recordCount of 2 adds two, while 0 or less adds all five.
        for (int row = 0; row < source->rowCount() && (recordCount <= 0 || added < recordCount); ++row) {
            Append();
            for (const auto &[dest, from] : pairs)
                setFieldValue(dest, source->rowValue(row, from), false);
            Post();
            ++added;
        }
        First();
    } catch (...) {
        // Drops the half-filled row; rows already posted stay.
        if (State() == TDataSetState::dsInsert)
            Cancel();
        EnableControls();
        throw;
    }
    EnableControls();
    return added;
}

void AssignRecord(TDataSet *source, TDataSet *dest, bool byName)
{
    if (!source || !dest)
        return;
    for (int i = 0; i < dest->FieldCount(); ++i) {
        TField *d = dest->Fields(i);
        if (d->FieldKind() != TFieldKind::fkData)
            continue;
        if (TField *s = sourceFieldFor(source, dest, i, byName))
            dest->setFieldValue(d, s->Value(), false);
    }
}
