// Cached updates through sequences of edits, posts, cancels and deletes: what each row shows, the
// values it has in the database (OldValue) and its update status, what ApplyUpdates writes, that
// an application rolled back leaves the cache as it was, and the field writes' events.
#include "TestDatabase.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives a cached TQuery over a small table and compares three readings of the same rows: what the
// query shows, the stored values with their status, and the table read by plain SQL. Edits stay in
// the cache until ApplyUpdates runs the statements of the fixture's update object, and
// CommitUpdates then turns the written values into the stored ones. The tests lean on that order:
// a rollback between the two steps must leave the changes pending. Later tests add calculated
// fields, field events and a wider table, where a row is edited, cancelled, posted and given back
// in turn.
class CachedUpdates : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec("CREATE TABLE NOVRA.CORTE_TESTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER(15,2))");
        fill();
        // SET writes :ID while WHERE looks for :OLD_ID, the stored key, so a renumbered row is
        // still found: row 4 changed to 40 is updated WHERE ID = 4. With :ID in both places the
        // update would match no row.
        upd.ModifySQL.SetText("UPDATE NOVRA.CORTE_TESTE SET ID = :ID, NOME = :NOME, VALOR = :VALOR WHERE ID = :OLD_ID");
        upd.InsertSQL.SetText("INSERT INTO NOVRA.CORTE_TESTE (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
        // The delete also goes by the stored key: row 2 renumbered to 20 and then deleted must
        // remove ID 2, since 20 never reached the table.
        upd.DeleteSQL.SetText("DELETE FROM NOVRA.CORTE_TESTE WHERE ID = :OLD_ID");
    }

    TDatabase &db() { return database.host(); }
    db::ExecResult exec(const QString &sql) { return db().connection().execute(sql, {}); }
    // Puts the table back to the same five rows straight through the connection, outside any
    // query's cache. A query opened earlier would not see it, so call it before Open.
    void fill()
    {
        exec("DELETE FROM NOVRA.CORTE_TESTE");
        // Each text is a value list in column order ID, NOME, VALOR. The name in row 4 is not
        // plain ASCII, so the bytes are read as UTF-8.
        for (const char *r : {"1, 'Alcatra', 10.5", "2, 'Bisteca', 20", "3, 'Costela', 30.25", "4, 'Acém', 40", "5, 'Cupim', 50"})
            exec(QStringLiteral("INSERT INTO NOVRA.CORTE_TESTE VALUES (%1)").arg(QString::fromUtf8(r)));
    }
    // Returns the query still closed, so a test can add calculated fields and handlers before
    // Open. It is given the address of upd, a member of the fixture, which must outlive the query.
    std::unique_ptr<TQuery> query()
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(db().DatabaseName());
        q->SQL.SetText("SELECT ID, NOME, VALOR FROM NOVRA.CORTE_TESTE ORDER BY ID");
        q->SetUpdateObject(&upd);
        q->SetCachedUpdates(true);
        return q;
    }

    // Null reads as "-", which keeps it apart from an empty text in the expected strings: a
    // cleared row 1 is "1:-:-", not "1::".
    static QString text(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString(); }
    // "ID:NOME:VALOR" of every row shown, in order.
    static QStringList shown(TQuery &q)
    {
        QStringList out;
        // Reads by zero-based row index instead of stepping through the records, and a deleted row
        // is not counted: after row 2 is deleted the list holds four entries.
        for (int r = 0; r < q.rowCount(); ++r)
            out << text(q.rowValue(r, 0)) + ':' + text(q.rowValue(r, 1)) + ':' + text(q.rowValue(r, 2));
        return out;
    }
    // "ID:NOME:VALOR:status" of every row as the database has it (OldValue), walked in browse mode.
    static QStringList stored(TQuery &q)
    {
        // Indexed by the number of the update status, so the letters must keep the enumeration's
        // order: unmodified, modified, inserted, deleted.
        static const char *status[] = {"U", "M", "I", "D"};
        QStringList out;
        // This walk moves the current record and ends at Eof, so a step that needs a certain row
        // afterwards must select it again.
        for (q.First(); !q.Eof(); q.Next())
            out << text(q.Fields(0)->OldValue()) + ':' + text(q.Fields(1)->OldValue()) + ':' + text(q.Fields(2)->OldValue()) + ':'
                       + status[int(q.UpdateStatus())];
        return out;
    }
    // Reads the table past the cache and sorted by key. A renumbered row can therefore stand
    // elsewhere than in the query: 40 comes last here but keeps the fourth place in shown().
    QStringList table()
    {
        QStringList out;
        for (const auto &row : exec("SELECT ID, NOME, VALOR FROM NOVRA.CORTE_TESTE ORDER BY ID").result.rows)
            out << text(row[0]) + ':' + text(row[1]) + ':' + text(row[2]);
        return out;
    }

    TestDatabase database;
    TUpdateSQL upd;
};

// These two lists mirror the rows of fill(); a change to one needs the same change in the others.
const QStringList kFetched = {"1:Alcatra:10.5", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"};
const QStringList kStoredAsFetched = {"1:Alcatra:10.5:U", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U"};

void editRow(TQuery &q, int recNo)
{
    // Record numbers start at 1, so editRow(q, 1) opens Alcatra, whereas rowValue counts rows from
    // 0.
    q.SetRecNo(recNo);
    q.Edit();
}
TField *f(TQuery &q, const char *name) { return q.FieldByName(QString::fromLatin1(name)); }

TEST_F(CachedUpdates, EachSequenceShowsItsValuesKeepsTheStoredOnesAndWritesThem)
{
    struct Case {
        const char *what;
        // Receives the query already open and must end with no edit pending, because the stored
        // values are then read by walking the rows.
        std::function<void(TQuery &)> steps;
        QStringList shown;   // after the steps
        QStringList stored;  // OldValue and status after the steps
        QStringList written; // the table after ApplyUpdates
    };
    const std::vector<Case> cases = {
        {"two fields edited and posted",
         [](TQuery &q) { editRow(q, 1); f(q, "VALOR")->SetAsFloat(11); f(q, "NOME")->SetAsString("Maminha"); q.Post(); },
         {"1:Maminha:11", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"},
         {"1:Alcatra:10.5:M", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U"},
         {"1:Maminha:11", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"}},
        {"edited twice: the stored value stays the fetched one",
         [](TQuery &q) { editRow(q, 1); f(q, "VALOR")->SetAsFloat(11); q.Post(); q.Edit(); f(q, "VALOR")->SetAsFloat(12); q.Post(); },
         {"1:Alcatra:12", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"},
         {"1:Alcatra:10.5:M", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U"},
         {"1:Alcatra:12", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"}},
        {"a second edit cancelled keeps the first",
         [](TQuery &q) {
             editRow(q, 1);
             f(q, "VALOR")->SetAsFloat(11);
             q.Post();
             // Post leaves the same row current, so the second edit needs no new positioning.
             q.Edit();
             f(q, "VALOR")->SetAsFloat(12);
             f(q, "NOME")->SetAsString("Picanha");
             // Undoes the second edit alone: VALOR returns to the posted 11, not to the fetched
             // 10.5, and the row still counts as modified.
             q.Cancel();
         },
         {"1:Alcatra:11", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"},
         {"1:Alcatra:10.5:M", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U"},
         {"1:Alcatra:11", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"}},
        {"an edit cancelled leaves the row as fetched",
         [](TQuery &q) { editRow(q, 2); f(q, "NOME")->SetAsString("Fraldinha"); f(q, "VALOR")->SetAsFloat(1); q.Cancel(); },
         kFetched, kStoredAsFetched, kFetched},
        {"an edit posted without a change",
         [](TQuery &q) { editRow(q, 2); q.Post(); },
         kFetched, kStoredAsFetched, kFetched},
        {"a value set back to what it was is still a change",
         [](TQuery &q) { editRow(q, 3); f(q, "VALOR")->SetAsFloat(1); f(q, "VALOR")->SetAsFloat(30.25); q.Post(); },
         kFetched,
         {"1:Alcatra:10.5:U", "2:Bisteca:20:U", "3:Costela:30.25:M", "4:Acém:40:U", "5:Cupim:50:U"},
         kFetched},
        {"changed, posted and deleted: the delete goes by the stored key",
         [](TQuery &q) { editRow(q, 2); f(q, "ID")->SetAsInteger(20); f(q, "NOME")->SetAsString("Trocado"); q.Post(); q.Delete(); },
         {"1:Alcatra:10.5", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"},
         {"1:Alcatra:10.5:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U"},
         {"1:Alcatra:10.5", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"}},
        {"deleted while being edited",
         [](TQuery &q) { editRow(q, 3); f(q, "ID")->SetAsInteger(30); q.Delete(); },
         {"1:Alcatra:10.5", "2:Bisteca:20", "4:Acém:40", "5:Cupim:50"},
         {"1:Alcatra:10.5:U", "2:Bisteca:20:U", "4:Acém:40:U", "5:Cupim:50:U"},
         {"1:Alcatra:10.5", "2:Bisteca:20", "4:Acém:40", "5:Cupim:50"}},
        {"a key changed is written by the key it had",
         [](TQuery &q) { editRow(q, 4); f(q, "ID")->SetAsInteger(40); q.Post(); },
         {"1:Alcatra:10.5", "2:Bisteca:20", "3:Costela:30.25", "40:Acém:40", "5:Cupim:50"},
         {"1:Alcatra:10.5:U", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:M", "5:Cupim:50:U"},
         {"1:Alcatra:10.5", "2:Bisteca:20", "3:Costela:30.25", "5:Cupim:50", "40:Acém:40"}},
        {"an insert edited after its post stays an insert",
         [](TQuery &q) {
             q.Append();
             f(q, "ID")->SetAsInteger(6);
             f(q, "NOME")->SetAsString("Picanha");
             f(q, "VALOR")->SetAsFloat(60);
             q.Post();
             // The row is not in the table yet, so this edit must not turn it into a modified one:
             // an UPDATE would find nothing to change. It has no stored values either, hence
             // "-:-:-:I".
             q.Edit();
             f(q, "VALOR")->SetAsFloat(61);
             q.Post();
         },
         {"1:Alcatra:10.5", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50", "6:Picanha:61"},
         {"1:Alcatra:10.5:U", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U", "-:-:-:I"},
         {"1:Alcatra:10.5", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50", "6:Picanha:61"}},
        {"every row edited, each posted by moving on",
         [](TQuery &q) {
             // There is no Post in the loop: Next posts the open edit before moving, on the last
             // row too, where it reaches Eof.
             for (q.First(); !q.Eof(); q.Next()) {
                 q.Edit();
                 f(q, "VALOR")->SetAsFloat(f(q, "VALOR")->AsFloat() + 1);
                 f(q, "NOME")->SetAsString(f(q, "NOME")->AsString() + " R");
             }
         },
         {"1:Alcatra R:11.5", "2:Bisteca R:21", "3:Costela R:31.25", "4:Acém R:41", "5:Cupim R:51"},
         {"1:Alcatra:10.5:M", "2:Bisteca:20:M", "3:Costela:30.25:M", "4:Acém:40:M", "5:Cupim:50:M"},
         {"1:Alcatra R:11.5", "2:Bisteca R:21", "3:Costela R:31.25", "4:Acém R:41", "5:Cupim R:51"}},
        {"a text over the column's size cut, an empty text and a cleared value written as Null",
         [](TQuery &q) {
             editRow(q, 5);
             // 35 characters go into a VARCHAR2(30) column. The cut is expected in the cache
             // before anything is applied, so the row shown and the row written both hold 30.
             f(q, "NOME")->SetAsString(QString(35, QLatin1Char('x')));
             q.Post();
             editRow(q, 1);
             f(q, "NOME")->SetAsString(QString());
             f(q, "VALOR")->Clear();
             q.Post();
         },
         {"1:-:-", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:" + QString(30, QLatin1Char('x')) + ":50"},
         {"1:Alcatra:10.5:M", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:M"},
         {"1:-:-", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:" + QString(30, QLatin1Char('x')) + ":50"}},
        {"CancelUpdates after an edit, a delete and an insert",
         [](TQuery &q) {
             editRow(q, 1);
             f(q, "VALOR")->SetAsFloat(11);
             q.Post();
             // Moves from row 1 to row 2, so the delete takes Bisteca and the cache holds one
             // change of each kind when CancelUpdates drops them together.
             q.Next();
             q.Delete();
             q.Append();
             f(q, "ID")->SetAsInteger(6);
             q.Post();
             q.CancelUpdates();
         },
         kFetched, kStoredAsFetched, kFetched},
        {"CancelUpdates gives a row changed and then deleted its stored values",
         [](TQuery &q) { editRow(q, 2); f(q, "NOME")->SetAsString("Trocado"); q.Post(); q.Delete(); q.CancelUpdates(); },
         kFetched, kStoredAsFetched, kFetched},
        {"applied and committed, then edited again: the values written are the stored ones",
         [](TQuery &q) {
             editRow(q, 1);
             f(q, "ID")->SetAsInteger(100);
             f(q, "NOME")->SetAsString("Nova");
             q.Post();
             q.ApplyUpdates();
             // From here the stored key is 100. Were it still 1, the next update would search
             // WHERE ID = 1 and miss the row.
             q.CommitUpdates();
             // The row keeps its first place in the query although 100 sorts last in the table.
             editRow(q, 1);
             f(q, "VALOR")->SetAsFloat(5);
             q.Post();
         },
         {"100:Nova:5", "2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"},
         {"100:Nova:10.5:M", "2:Bisteca:20:U", "3:Costela:30.25:U", "4:Acém:40:U", "5:Cupim:50:U"},
         {"2:Bisteca:20", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50", "100:Nova:5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh rows and a new query for each case, so no case depends on the one before it.
        fill();
        auto q = query();
        q->Open();
        c.steps(*q);
        EXPECT_EQ(shown(*q), c.shown);
        EXPECT_EQ(stored(*q), c.stored);
        // Read from the table rather than taken from kFetched, because a case may apply updates
        // among its own steps: the last one already has 100:Nova:10.5 there.
        const QStringList before = table();

        // Applied in the caller's transaction and rolled back: the cache is as it was.
        db().StartTransaction();
        // Writes the changes without settling the cache. CommitUpdates is left out on purpose:
        // after it the rows would count as stored and the rollback could not be followed by a
        // second attempt.
        q->ApplyUpdates();
        db().Rollback();
        EXPECT_EQ(table(), before);
        EXPECT_EQ(shown(*q), c.shown);
        EXPECT_EQ(stored(*q), c.stored);

        // Applies the same pending changes again, which works only if the first attempt left
        // values, stored keys and statuses untouched.
        q->ApplyUpdates();
        q->CommitUpdates();
        EXPECT_EQ(table(), c.written);
        EXPECT_FALSE(q->UpdatesPending());
        // Once committed, what each row shows is what it has in the database.
        QStringList asShown;
        for (const QString &row : shown(*q))
            asShown << row + ":U";
        // Compares both readings in one go: each row must have equal shown and stored values and
        // the status U, inserted rows included.
        EXPECT_EQ(stored(*q), asShown);
    }
}

// A cancelled edit or CancelUpdates gives the row back as it was fetched: reading it, editing it
// again and applying go on from the fetched values.
TEST_F(CachedUpdates, ARowGivenBackIsEditedAgainFromItsFetchedValues)
{
    auto q = query();
    // Added before Open. DOBRO appears in none of the update statements, so it is shown but not
    // written.
    q->AddField("DOBRO", TFieldType::Float, 0, TFieldKind::fkCalculated);
    q->OnCalcFields = [](TDataSet *ds) { ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("VALOR")->AsFloat() * 2); };
    q->Open();
    // Repeats the cycle with 21, 22 and 23, so that anything left over from one round would show
    // in the next.
    for (int round = 0; round < 3; ++round) {
        editRow(*q, 2);
        f(*q, "VALOR")->SetAsFloat(21 + round);
        q->Post();
        EXPECT_EQ(f(*q, "VALOR")->OldValue().toDouble(), 20);
        q->CancelUpdates();
        EXPECT_EQ(f(*q, "VALOR")->AsFloat(), 20);
        // The calculated field must follow the row back: 2 * 20 = 40, not the 42 worked out from
        // the first round's 21.
        EXPECT_EQ(f(*q, "DOBRO")->AsFloat(), 40);
        EXPECT_EQ(f(*q, "NOME")->AsString(), QStringLiteral("Bisteca"));
        editRow(*q, 2);
        f(*q, "NOME")->SetAsString("Outra");
        f(*q, "VALOR")->SetAsFloat(7);
        // Read before any Post, so the calculation has to use the value being edited: 2 * 7 = 14.
        EXPECT_EQ(f(*q, "DOBRO")->AsFloat(), 14);
        q->Cancel();
        EXPECT_EQ(f(*q, "NOME")->AsString(), QStringLiteral("Bisteca"));
        // Row index 1 is record 2. This reads the calculated value through the row rather than
        // through the field, and must agree with the cancelled state.
        EXPECT_EQ(q->rowValue(1, f(*q, "DOBRO")->Index()).toDouble(), 40);
        EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usUnmodified);
    }
    // A last edit that is really applied. Only VALOR may differ in the table; "Outra" from the
    // cancelled edits must not come back.
    editRow(*q, 2);
    f(*q, "VALOR")->SetAsFloat(25);
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(table(), QStringList({"1:Alcatra:10.5", "2:Bisteca:25", "3:Costela:30.25", "4:Acém:40", "5:Cupim:50"}));
}

// The typed writes run the same checks and events as SetValue: OnValidate sees the new value and
// may refuse it (the row keeps its value and is not changed), OnChange follows the store.
TEST_F(CachedUpdates, TypedFieldWritesValidateAndNotifyAsSetValue)
{
    auto q = query();
    q->Open();
    TField *nome = f(*q, "NOME"), *valor = f(*q, "VALOR"), *id = f(*q, "ID");
    QStringList log;
    const auto validate = [&](TField *field) {
        // Logged before the refusal is thrown, so refused writes leave a line too. During the
        // handler the field already reads as the new value, while OldValue still gives the stored
        // one.
        log << "validate " + field->FieldName() + " " + field->AsString() + " old " + field->OldValue().toString();
        if (field->AsString() == QLatin1String("0") || field->AsString() == QLatin1String("Recusado"))
            throw EDatabaseError(QStringLiteral("Valor recusado"));
    };
    const auto change = [&](TField *field) { log << "change " + field->FieldName() + " " + field->AsString(); };
    for (TField *field : {nome, valor, id}) {
        field->OnValidate = validate;
        field->OnChange = change;
    }
    editRow(*q, 1);
    EXPECT_THROW(valor->SetAsFloat(0), EDatabaseError);
    EXPECT_THROW(nome->SetAsString("Recusado"), EDatabaseError);
    EXPECT_THROW(id->SetAsInteger(0), EDatabaseError);
    // Three validations and no change line: a refused write never reaches OnChange.
    EXPECT_EQ(log, QStringList({"validate VALOR 0 old 10.5", "validate NOME Recusado old Alcatra", "validate ID 0 old 1"}));
    EXPECT_FALSE(q->Modified());
    EXPECT_EQ(valor->AsFloat(), 10.5);
    EXPECT_EQ(nome->AsString(), QStringLiteral("Alcatra"));
    // Posts an edit in which every write was refused; the row must stay unmodified, or
    // ApplyUpdates would write it for nothing.
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usUnmodified) << "nothing refused was kept";

    log.clear();
    editRow(*q, 1);
    valor->SetAsInteger(12);
    nome->SetAsString("Maminha");
    EXPECT_EQ(log, QStringList({"validate VALOR 12 old 10.5", "change VALOR 12", "validate NOME Maminha old Alcatra", "change NOME Maminha"}));
    EXPECT_EQ(valor->Value().typeId(), QMetaType::Double) << "a whole number in a NUMBER field is kept as the field keeps numbers";
    // Set after 12 was stored: it blocks further writes to the field, yet the value already there
    // is still posted and applied.
    valor->ReadOnly = true;
    EXPECT_THROW(valor->SetAsFloat(13), EDatabaseError);
    EXPECT_EQ(valor->AsFloat(), 12);
    q->Post();
    // The query is back in browse mode after Post, so a write without Edit is refused.
    EXPECT_THROW(nome->SetAsString("Fora de edição"), EDatabaseError);
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(table().first(), QStringLiteral("1:Maminha:12"));
}

// A fetched row keeps its fetched values as its stored ones while a few of its fields change;
// past a few, and when a calculated field reads the row mid-edit, it holds every value. Either
// way each field shows its new value, OldValue the stored one, a cancel gives back the row it
// began with, and a row committed and then edited, cancelled or given back keeps the committed
// values.
TEST_F(CachedUpdates, ARowChangedInFewOrManyFieldsKeepsItsStoredValues)
{
    constexpr int kColumns = 12;  // more than a row holds beside its fetched values
    QString columns, names;
    // Each piece begins with a comma, so it can be put straight after ID or NOME in the statements
    // below. Row 7 is inserted as 7, 701, 702 up to 712, 'Corte 7'.
    for (int c = 1; c <= kColumns; ++c) {
        columns += QStringLiteral(", C%1 NUMBER(10)").arg(c);
        names += QStringLiteral(", C%1").arg(c);
    }
    exec("CREATE TABLE NOVRA.CORTE_LARGO (ID NUMBER(10) PRIMARY KEY" + columns + ", NOME VARCHAR2(30))");
    // Row id r holds r * 100 + c in column Cc.
    for (int id = 7; id <= 9; ++id) {
        QString values;
        for (int c = 1; c <= kColumns; ++c)
            values += QStringLiteral(", %1").arg(id * 100 + c);
        exec(QStringLiteral("INSERT INTO NOVRA.CORTE_LARGO VALUES (%1%2, 'Corte %1')").arg(id).arg(values));
    }
    TUpdateSQL wide;
    QString sets;
    for (int c = 1; c <= kColumns; ++c)
        sets += QStringLiteral(", C%1 = :C%1").arg(c);
    // The key is not in the SET list, and there is no insert or delete statement, since this test
    // only edits existing rows.
    wide.ModifySQL.SetText("UPDATE NOVRA.CORTE_LARGO SET NOME = :NOME" + sets + " WHERE ID = :OLD_ID");
    TQuery q;
    q.SetDatabaseName(db().DatabaseName());
    q.SQL.SetText("SELECT ID" + names + ", NOME FROM NOVRA.CORTE_LARGO ORDER BY ID");
    q.SetUpdateObject(&wide);
    q.SetCachedUpdates(true);
    q.AddField("SOMA", TFieldType::Float, 0, TFieldKind::fkCalculated);
    q.OnCalcFields = [](TDataSet *ds) { ds->FieldByName("SOMA")->SetAsFloat(ds->FieldByName("C1")->AsFloat() + ds->FieldByName("C2")->AsFloat()); };
    q.Open();

    // "NOME:C1..Cn" of the current row: its values, or (old) the ones OldValue gives.
    const auto row = [&](bool old) {
        QStringList out{text(old ? f(q, "NOME")->OldValue() : f(q, "NOME")->Value())};
        for (int c = 1; c <= kColumns; ++c) {
            TField *field = q.FieldByName(QStringLiteral("C%1").arg(c));
            out << text(old ? field->OldValue() : field->Value());
        }
        return out.join(':');
    };
    // Builds the text row() should give, with the first changedColumns columns raised by added.
    // For id 7, 3 columns and 10 added it is the name, then 711, 712, 713, 704 and so on up to
    // 712.
    const auto expected = [&](int id, int changedColumns, int added, const QString &name) {
        QStringList out{name};
        for (int c = 1; c <= kColumns; ++c)
            out << QString::number(id * 100 + c + (c <= changedColumns ? added : 0));
        return out.join(':');
    };
    const auto change = [&](int columns, int added) {
        for (int c = 1; c <= columns; ++c) {
            TField *field = q.FieldByName(QStringLiteral("C%1").arg(c));
            // Adds to the value the row has now, so successive posted changes build on each other.
            field->SetAsInteger(field->AsInteger() + added);
        }
    };
    const auto tableRow = [&](int id) {
        // Selects NOME first and then the columns, the same order as row(), so the two texts
        // compare directly.
        const auto rows = exec(QStringLiteral("SELECT NOME%1 FROM NOVRA.CORTE_LARGO WHERE ID = %2").arg(names).arg(id)).result.rows;
        QStringList out;
        for (const QVariant &v : rows.at(0))
            out << text(v);
        return out.join(':');
    };

    struct Case {
        const char *what;
        int recNo, id, columns;  // the row, and how many of its columns each edit changes
        bool calcFirst;          // the calculated field read before the first change
    };
    const Case cases[] = {
        {"three fields", 1, 7, 3, false},
        {"every field", 2, 8, kColumns, false},
        {"three fields, the calculated field read first", 3, 9, 3, true},
    };
    // The cases share one query but each has its own row, and each ends with nothing pending,
    // which the check on UpdatesPending at the end relies on.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString fetched = expected(c.id, 0, 0, QStringLiteral("Corte %1").arg(c.id));
        editRow(q, c.recNo);
        if (c.calcFirst) {
            // C1 + C2 of the fetched row: for id 9, 901 + 902 = 1803.
            EXPECT_EQ(f(q, "SOMA")->AsFloat(), 2 * c.id * 100 + 3);
        }
        change(c.columns, 10);
        f(q, "NOME")->SetAsString("Trocado");
        EXPECT_EQ(row(false), expected(c.id, c.columns, 10, QStringLiteral("Trocado")));
        EXPECT_EQ(row(true), fetched);
        // Both summands were raised by 10, so the sum grows by 20: 1823 for id 9. Still inside the
        // edit, before any Post.
        EXPECT_EQ(f(q, "SOMA")->AsFloat(), 2 * c.id * 100 + 3 + (c.columns >= 2 ? 20 : 0));
        q.Cancel();
        EXPECT_EQ(row(false), fetched);
        EXPECT_EQ(q.UpdateStatus(), TUpdateStatus::usUnmodified);

        editRow(q, c.recNo);
        change(c.columns, 1);
        q.Post();
        // The name is the fetched one again, because "Trocado" belonged to the cancelled edit.
        const QString posted = expected(c.id, c.columns, 1, QStringLiteral("Corte %1").arg(c.id));
        EXPECT_EQ(row(false), posted);
        EXPECT_EQ(row(true), fetched);
        q.ApplyUpdates();
        q.CommitUpdates();
        EXPECT_EQ(tableRow(c.id), posted);
        // After the commit the stored values are the posted ones; this is the base that the
        // remaining steps must fall back to.
        EXPECT_EQ(row(true), posted);

        // Committed, then edited and cancelled, then edited, posted and given back.
        editRow(q, c.recNo);
        change(c.columns, 5);
        q.Cancel();
        // The cancel returns to the committed values, not to those first fetched: C1 of row 7 is
        // 702, neither 707 nor 701.
        EXPECT_EQ(row(false), posted);
        editRow(q, c.recNo);
        // One column only, so C1 of row 7 goes from 702 to 709 and CancelUpdates must bring it
        // back to 702.
        change(1, 7);
        q.Post();
        EXPECT_EQ(row(true), posted);
        q.CancelUpdates();
        // Selects the row again, so the checks below do not depend on which record CancelUpdates
        // leaves current.
        q.SetRecNo(c.recNo);
        EXPECT_EQ(row(false), posted);
        EXPECT_EQ(row(true), posted);
        // The sum follows the committed values, each summand 1 above the fetched one: 702 + 703 =
        // 1405 for row 7.
        EXPECT_EQ(f(q, "SOMA")->AsFloat(), 2 * c.id * 100 + 3 + (c.columns >= 2 ? 2 : 0));
        EXPECT_FALSE(q.UpdatesPending());
    }
}

}  // namespace
