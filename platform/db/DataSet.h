#pragma once
// TDataSet: a fully buffered set of rows with a current record, states, navigation, bookmarks,
// filters, calculated fields, the before/after events and cached updates. Subclasses fetch the
// rows (TQuery from the database, TRxMemoryData none) and write changed rows (TQuery through its
// update object). Each row keeps its current values, the values it has in the database, an update
// status and a stable id that its bookmarks name.
#include "db/Driver.h"
#include "db/PackedRows.h"
#include "db/Field.h"
#include "sys/Component.h"

#include <QDateTime>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDatabase;
class TDataSource;
namespace db {
struct FilterNode;
}

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum class TUpdateKind { ukModify, ukInsert, ukDelete };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;
// Names a row, not a position: it stays valid while other rows are inserted or deleted. After
// the dataset is reopened, the bookmark of a fetched row names the row fetched at that place.
using TBookmark = qint64;

using TDataSetNotifyEvent = std::function<void(TDataSet *dataSet)>;
using TFilterRecordEvent = std::function<void(TDataSet *dataSet, bool &accept)>;

class TDataSet : public TComponent {
    Q_OBJECT
public:
    explicit TDataSet(QObject *owner = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_state != TDataSetState::dsInactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    TDataSetState State() const { return m_state; }
    // Fetches the rows again and stays at the same place.
    void Refresh();
    // Frees the blocks of rows this thread keeps from closed datasets for its next openings.
    static void releaseSpareRows();

    // Navigation. Moving posts a modified edit first (and cancels an unmodified one).
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_view.empty(); }
    int RecordCount() const;
    int RecNo() const { return m_view.empty() ? 0 : m_cursor + 1; }  // 1-based
    void SetRecNo(int recNo);
    // Key fields separated by ";"; one value, or a QVariantList with one value per field.
    bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options = 0);

    // Editing.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    // Asks the data sources to write their controls' pending edits into the fields.
    void UpdateRecord();
    bool Modified() const { return m_modified; }
    virtual bool CanModify() const { return true; }

    // Bookmarks (0 is no bookmark; going to it does nothing, going to a vanished row raises).
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark bookmark);
    bool BookmarkValid(TBookmark bookmark) const;
    void FreeBookmark(TBookmark) {}

    // Data sources hear nothing while controls are disabled; the last EnableControls tells them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Filter text: comparisons (=, <>, <, <=, >, >=, IS [NOT] NULL) of fields with quoted texts or
    // numbers, joined by AND, OR, NOT and parentheses; a text ending in "*" compares its start.
    // OnFilterRecord applies as well while Filtered.
    QString Filter() const { return m_filterText; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool on);
    TFilterRecordEvent OnFilterRecord;

    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int i) const { return m_fields.at(size_t(i)).get(); }
    TField *FindField(const QString &name) const;
    // Raises "<name>: Field 'X' not found". The caller's own text of a name asked for lately is
    // found here, in line; any other ask goes through FindField.
    TField *FieldByName(const QString &name) const
    {
        if (TField *f = heldField(name))
            return f;
        return findFieldOrRaise(name);
    }
    // A field defined before Open, kept across openings (calculated fields, in-memory structure).
    TField *AddField(const QString &name, TFieldType type, int size = 0, TFieldKind kind = TFieldKind::fkData);
    bool AutoCalcFields = true;

    // Cached updates: posts and deletes stay in the rows until ApplyUpdates writes them.
    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool on);  // switching off drops pending updates
    // Writes the pending rows in the order they were changed. Inside the caller's transaction when
    // one is open, else in one of its own; a failure raises and leaves everything pending.
    void ApplyUpdates();
    void CommitUpdates();  // the applied rows become the rows as stored
    void CancelUpdates();  // back to the rows as stored
    // The current row's applied insert went with a rolled-back transaction: it is pending as an
    // insert again, so the next ApplyUpdates writes it.
    void RestoreInsert();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;

    // Row access for grids, without moving the cursor (rows are 0-based, in view order).
    int rowCount() const { return int(m_view.size()); }
    int currentRow() const { return m_view.empty() ? -1 : m_cursor; }
    void setCurrentRow(int row) { SetRecNo(row + 1); }
    QVariant rowValue(int row, int field) const;
    QString rowDisplayText(int row, int field) const;
    TBookmark rowBookmark(int row) const;
    int bookmarkRow(TBookmark bookmark) const;  // -1 when not shown

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, OnCalcFields;

    // Used by TField's typed reads: the value fieldValue gives, where the dataset holds it (not
    // copied; a field with no value reads a Null held here), valid until the dataset next moves
    // or changes.
    const QVariant &heldFieldValue(int index) const;

    // Used by TField: the value of the record being read (current, calculated or filtered).
    QVariant fieldValue(int index) const;
    QVariant fieldOldValue(int index) const;
    void setFieldValue(TField *field, const QVariant &value, bool checkReadOnly = true);

    void detachDatabase() { m_database = nullptr; }

protected:
    struct Row {
        TBookmark id = 0;
        std::vector<QVariant> values;    // one per field; empty while the row is packed
        // As stored in the database; empty while that is still the current values (rows read
        // and never changed keep one copy only).
        std::vector<QVariant> original;
        const char *packed = nullptr;    // the fetched values, until the row is first changed
        TUpdateStatus status = TUpdateStatus::usUnmodified;
        bool pendingInsert = false;      // inserted and not posted yet
        bool partial = false;            // fetched without the columns read later
        qint64 changeSeq = 0;
        quint64 calcGen = 0;
        // The fetched values, standing as the row's stored ones while its values are being
        // changed (no copy of them in `original`); null when `original` or the values are.
        const char *stored = nullptr;
        // A fetched row changed in a few fields keeps its fetched values (`under`, with `packed`
        // and `values` empty) and holds only the changed ones, by field; the others are read
        // from under them.
        const char *under = nullptr;
        struct Changes {
            static constexpr size_t kHeld = 8;
            size_t count = 0;
            std::array<std::pair<size_t, QVariant>, kHeld> held;
        };
        // Out of line: a block of rows stays small enough for the heap (under malloc's mmap
        // threshold), not mapped and faulted in again at every opening.
        std::unique_ptr<Changes> changes;
    };

    // Rows come from blocks: a large result costs a few allocations, and a freed row goes back
    // for the next one. The blocks go when the dataset closes.
    class RowPool {
    public:
        RowPool() = default;
        RowPool(const RowPool &) = delete;
        RowPool &operator=(const RowPool &) = delete;
        Row *take();
        void give(Row *row);  // a row taken out of the dataset
        void release();       // every row goes; the blocks are freed
    private:
        static constexpr size_t kBlock = 1024;
        std::vector<std::unique_ptr<Row[]>> m_blocks;
        size_t m_used = kBlock;  // rows handed out of the last block
        std::vector<Row *> m_free;
    };

    // Subclasses fetch the rows; the base keeps buffer and cursor.
    virtual db::ResultSet fetch() = 0;
    // Writes one changed row (at once, or from ApplyUpdates); the base has nowhere to write.
    virtual void applyRow(TUpdateKind kind, const Row &row);
    // Writes rows of one kind from ApplyUpdates, in their order; `alone` when ApplyUpdates owns
    // the transaction, so that any failure undoes them all. One by one here.
    virtual void applyRows(TUpdateKind kind, const std::vector<Row *> &rows, bool alone);
    // Whether Post and Delete write at once (outside cached updates).
    virtual bool writesThrough() const { return false; }
    // The database whose transaction ApplyUpdates runs in, if any.
    virtual TDatabase *updateDatabase() { return nullptr; }
    // Refresh fetches again (false: the rows live only here).
    virtual bool refetchOnRefresh() const { return true; }
    // The master dataset of a detail moved or changed.
    virtual void masterChanged() {}
    // Columns read later: the fields from the column `first` on are not in the fetched rows; a
    // row reads them when one of them is first asked for, through readLater with its key field.
    void setReadLater(size_t first, int keyField);
    virtual db::ResultSet readLater(const QVariant &key) const;
    // The names fields take for a row's columns: a repeated name gets "_1", "_2"...
    static QStringList fieldNames(const std::vector<db::ColumnInfo> &columns);
    // A row's current and stored value of a field, whether the row is packed or not.
    QVariant rowField(const Row *row, size_t field) const;
    QVariant storedField(const Row *row, size_t field) const;
    // Unpacks a fetched row's values before it changes.
    void materialize(Row *row) const;
    void checkActive() const;
    void checkCanModify() const;
    [[noreturn]] void error(const QString &message) const;
    void clearFields();  // closed datasets only
    void sortRows(const QString &fieldNames, bool caseInsensitive, bool descending);
    void emptyRows();

    TDatabase *m_database = nullptr;
    std::vector<std::unique_ptr<TField>> m_fields;

private:
    friend class TDataSource;
    friend class TField;
    // Scrolled: only the current row moved (the rows and their values are as they were).
    enum class Notice { DataChanged, RecordChanged, StateChanged, UpdateData, Scrolled };
    class ContextGuard;

    void notify(Notice notice, TField *field = nullptr);
    void attachSource(TDataSource *source);
    void detachSource(TDataSource *source);
    void fire(const TDataSetNotifyEvent &event);
    void setState(TDataSetState state);
    void bindFields(const std::vector<db::ColumnInfo> &columns);
    void indexFields();
    void forgetQuickFields();
    // Callers name fields by literals or by names they keep: the text's address picks a slot of
    // two ways (0..126).
    static size_t quickSlot(const QString &name) { return size_t((quint64(quintptr(name.constData())) * 0x9E3779B97F4A7C15ull) >> 58) * 2; }
    // The field whose slot holds the caller's very text of the name (its address and size), if any.
    TField *heldField(const QString &name) const
    {
        const size_t slot = quickSlot(name);
        for (size_t way = slot; way < slot + 2; ++way)
            if (m_quickFields[way] && m_quickNames[way].constData() == name.constData() && m_quickNames[way].size() == name.size() && !name.isNull())
                return m_quickFields[way];
        return nullptr;
    }
    TField *findFieldOrRaise(const QString &name) const;
    std::vector<Row *> loadRows(db::ResultSet &rs);
    void beginInsert(bool append);
    void endEdit();
    void removeRow(Row *row);
    void rebuildView(Row *keep);
    void clampCursor();
    bool accepts(Row *row);
    bool inEditModes() const { return m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert; }
    Row *currentRowPtr() const { return m_view.empty() ? nullptr : m_view[size_t(m_cursor)]; }
    Row *readRow() const { return m_ctx ? m_ctx : currentRowPtr(); }
    // A fetched row's value of a data field the packed columns hold (under its changes, if any).
    const QVariant &packedField(const Row *row, const TField *f) const;
    // rowField's value where it is held, not copied.
    const QVariant &heldRowField(const Row *row, size_t field) const;
    void ensureCalc(Row *row) const;
    void unpack(Row *row) const;
    void complete(Row *row) const;
    void invalidateCalc() { ++m_calcGen; }
    bool rowMatches(Row *row, const std::vector<TField *> &fields, const QVariantList &values, TLocateOptions options) const;
    void moveTo(int index);

    QHash<QString, TField *> m_fieldIndex;     // by upper-case name, for FindField
    mutable std::array<TField *, 128> m_quickFields{};  // names asked for lately, as spelled
    // The caller's own text of each slot's name, held: the next ask by it is known by its address.
    mutable std::array<QString, 128> m_quickNames;
    std::shared_ptr<db::PackedRows> m_packedRows;  // the fetched rows' values
    size_t m_packedColumns = 0;
    size_t m_laterFrom = SIZE_MAX;                 // the first column read later
    int m_laterKey = -1;                           // the key field that reads them
    mutable db::PackedRows::Unpacked m_unpacked;   // the packed row read last
    RowPool m_rowPool;                         // owns the rows
    std::vector<Row *> m_rows;                 // every row, deleted ones too (until committed)
    std::vector<Row *> m_view;                 // the rows shown, in order
    int m_cursor = 0;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = TDataSetState::dsInactive;
    bool m_modified = false;
    Row *m_editRow = nullptr;
    std::vector<QVariant> m_editBackup;
    // The row edited had no stored copy of its own: the first change keeps its values as the
    // stored ones (`original`), which then stand for the backup too, with no second copy.
    bool m_backupIsOriginal = false;
    // The edited row's values back as they were when the edit began.
    void revertEdit(Row *row);
    // A row whose stored values are its fetched ones takes them again, packed as fetched.
    void restoreStored(Row *row) const;
    // Whether an edited row can keep its fetched values as its stored ones (none read later).
    bool keepsFetched(const Row *row) const { return row->packed && !row->partial && m_laterFrom == SIZE_MAX; }
    // A data field's value in the row's fetched values.
    QVariant fetchedField(const char *packed, const TField *field) const;
    // setFieldValue's work; `converted`: the value is in the field's storage type already.
    void putFieldValue(TField *field, const QVariant &value, bool converted, bool checkReadOnly);
    // The edited row's field takes the value.
    void holdChange(Row *row, size_t field, QVariant &&value);
    mutable Row *m_ctx = nullptr;
    mutable quint64 m_calcGen = 1;
    TBookmark m_nextInsertId = TBookmark(1) << 40;
    qint64 m_changeSeq = 0;
    bool m_cachedUpdates = false;
    int m_disableCount = 0;
    TDataSetState m_disableState = TDataSetState::dsInactive;
    QString m_filterText;
    std::shared_ptr<db::FilterNode> m_filter;
    bool m_filtered = false;
    std::vector<TDataSource *> m_sources;
};
