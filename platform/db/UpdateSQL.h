#pragma once
// TUpdateSQL: the statements that write a query's changed rows. ":FIELD" binds the row's new value
// of FIELD, ":OLD_FIELD" the value the row has in the database. A statement that is empty or only
// comments writes nothing (the query's rows then live in memory only).
#include "db/DataSet.h"
#include "db/Strings.h"

class TUpdateSQL : public TComponent {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject *owner = nullptr) : TComponent(owner) {}

    TStrings ModifySQL;
    TStrings InsertSQL;
    TStrings DeleteSQL;
    TStrings &SQL(TUpdateKind kind);

    // Runs the statement of `kind` on `db`; `value(field, old, found)` gives a field's new or old
    // value. Raises when a parameter names no field, and when a plain DML statement meets no row.
    using ValueSource = std::function<QVariant(const QString &field, bool old, bool &found)>;
    void execute(TUpdateKind kind, TDatabase &db, const ValueSource &value);
    // A bind of a batch: the place of its field (as fieldPlace gave it) and whether it takes the
    // value the row has in the database.
    struct BoundField {
        int place = -1;
        bool old = false;
    };
    // The place of a field by its name, -1 when there is no such field.
    using FieldPlace = std::function<int(const QString &field)>;
    // Row i's value of each bind, in the binds' order, into params[k].value.
    using RowValues = std::function<void(size_t row, const std::vector<BoundField> &binds, db::ParamList &params)>;
    // The statement of `kind` for `rows` rows at once: each bind is found once for the batch, then
    // every row gives its values; each row is checked as execute checks it (the rows before a
    // failing one are written: the caller's transaction undoes them).
    void executeBatch(TUpdateKind kind, TDatabase &db, size_t rows, const FieldPlace &fieldPlace, const RowValues &values);
    static bool writesNothing(const QString &sql);

private:
    // What execute needs of a statement text, read once per text.
    struct Parsed {
        QString text;
        bool nothing = true;
        bool block = false;
        struct Bind {
            QString name;  // upper case
            QString field;
            bool old = false;
        };
        std::vector<Bind> binds;
        // A batch's lists of binds, named once and kept for the next batch of the text.
        std::vector<db::ParamList> lists;
    };
    Parsed &parsed(TUpdateKind kind);
    db::ParamList paramsOf(const Parsed &p, const ValueSource &value) const;
    [[noreturn]] void fieldNotFound(const QString &field) const;
    Parsed m_parsed[3];
};
