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
    // The statement of `kind` for `rows` rows at once, row i's values from value(i, ...), each row
    // checked as execute checks it (the rows before a failing one are written: the caller's
    // transaction undoes them).
    using RowsValueSource = std::function<QVariant(size_t row, const QString &field, bool old, bool &found)>;
    void executeBatch(TUpdateKind kind, TDatabase &db, size_t rows, const RowsValueSource &value);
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
    };
    const Parsed &parsed(TUpdateKind kind);
    db::ParamList paramsOf(const Parsed &p, const ValueSource &value) const;
    Parsed m_parsed[3];
};
