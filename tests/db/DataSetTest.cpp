// The dataset layer against a real database: states and events, cached updates through update
// objects, bookmarks, Locate, filters, calculated fields, master-detail, the in-memory table,
// display formats and the data-source notifications.
#include "TestDatabase.h"
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/MemoryData.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "module/U_NOVRA.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class DataSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec("CREATE TABLE NOVRA.ITEM_TESTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), VALOR NUMBER(15,2), DATA DATE, "
             "PEDIDO NUMBER(10), FOTO BLOB)");
        exec("CREATE TABLE NOVRA.PEDIDO_TESTE (PEDIDO NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(30))");
        const char *rows[] = {"1, 'Alcatra', 10.5, 1", "2, 'Bisteca', 20, 1", "3, 'Costela', 30.25, 2", "4, 'Acém', 40, 2", "5, 'Cupim', 50, 3"};
        for (const char *r : rows)
            exec(QStringLiteral("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME, VALOR, PEDIDO) VALUES (%1)").arg(QString::fromUtf8(r)));
        exec("INSERT INTO NOVRA.PEDIDO_TESTE VALUES (1, 'Açougue Central')");
        exec("INSERT INTO NOVRA.PEDIDO_TESTE VALUES (2, 'Mercado Sul')");
        exec("INSERT INTO NOVRA.PEDIDO_TESTE VALUES (3, 'Casa de Carnes')");
    }

    TDatabase &db() { return database.host(); }
    db::ExecResult exec(const QString &sql) { return db().connection().execute(sql, {}); }
    QVariant scalar(const QString &sql)
    {
        const db::ExecResult r = exec(sql);
        return r.result.rows.empty() ? QVariant() : r.result.rows[0][0];
    }
    QStringList names(const QString &where = QString())
    {
        QStringList out;
        for (const auto &row : exec("SELECT NOME FROM NOVRA.ITEM_TESTE " + where + " ORDER BY ID").result.rows)
            out << row[0].toString();
        return out;
    }

    std::unique_ptr<TQuery> query(const QString &sql)
    {
        auto q = std::make_unique<TQuery>();
        q->SetName("Q_Item");
        q->SetDatabaseName(db().DatabaseName());
        q->SQL.SetText(sql);
        return q;
    }
    std::unique_ptr<TQuery> items() { return query("SELECT ID, NOME, VALOR, DATA, PEDIDO FROM NOVRA.ITEM_TESTE ORDER BY ID"); }

    // An update object for NOVRA.ITEM_TESTE keyed by the old id.
    std::unique_ptr<TUpdateSQL> itemUpdates()
    {
        auto u = std::make_unique<TUpdateSQL>();
        u->SetName("Upd_Item");
        u->ModifySQL.SetText("UPDATE NOVRA.ITEM_TESTE SET ID = :ID, NOME = :NOME, VALOR = :VALOR WHERE ID = :OLD_ID");
        u->InsertSQL.SetText("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
        u->DeleteSQL.SetText("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = :OLD_ID");
        return u;
    }

    static QStringList column(TDataSet &ds, const QString &field)
    {
        QStringList out;
        const int f = ds.FieldByName(field)->Index();
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.rowDisplayText(r, f);
        return out;
    }

    TestDatabase database;
};

TEST_F(DataSets, CachedEditsAreAppliedInsideTheCallersTransactionAndSurviveAFailure)
{
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();

    q->Edit();
    q->FieldByName("NOME")->SetAsString("Alcatra Especial");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usModified);
    q->Last();
    q->Delete();  // Cupim
    q->Append();
    q->FieldByName("ID")->SetAsInteger(2);  // collides with Bisteca: the insert will fail
    q->FieldByName("NOME")->SetAsString("Picanha");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(names(), QStringList({"Alcatra", "Bisteca", "Costela", "Acém", "Cupim"})) << "nothing written before ApplyUpdates";

    // The caller's transaction: the modify and delete ran before the insert failed; the caller
    // rolls back and everything is still pending, with the rows as the user left them.
    db().StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(db().InTransaction());
    db().Rollback();
    EXPECT_EQ(names(), QStringList({"Alcatra", "Bisteca", "Costela", "Acém", "Cupim"}));
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Alcatra Especial", "Bisteca", "Costela", "Acém", "Picanha"}));

    // Mended, applied again and committed.
    ASSERT_TRUE(q->Locate("NOME", "Picanha"));
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(6);
    q->Post();
    db().StartTransaction();
    q->ApplyUpdates();
    EXPECT_TRUE(q->UpdatesPending()) << "applied rows stay pending until CommitUpdates";
    db().Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usUnmodified);
    EXPECT_EQ(names(), QStringList({"Alcatra Especial", "Bisteca", "Costela", "Acém", "Picanha"}));

    // The stored values are now the old values: a key change is written by the key it had.
    q->First();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(100);
    EXPECT_EQ(q->FieldByName("ID")->OldValue().toInt(), 1);
    q->Post();
    q->ApplyUpdates();  // no transaction open: it runs in one of its own
    q->CommitUpdates();
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(scalar("SELECT NOME FROM NOVRA.ITEM_TESTE WHERE ID = 100").toString(), QStringLiteral("Alcatra Especial"));
}

TEST_F(DataSets, ApplyUpdatesWithoutATransactionWritesAllOrNothing)
{
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Trocado");
    q->Post();
    q->Append();
    q->FieldByName("ID")->SetAsInteger(3);  // duplicate key
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(names().first(), QStringLiteral("Alcatra")) << "the modify that ran first was rolled back";

    // A row someone else removed is not reported as written.
    q->CancelUpdates();
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Alcatra", "Bisteca", "Costela", "Acém", "Cupim"}));
    q->First();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Sumiu");
    q->Post();
    exec("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = 1");
    try {
        q->ApplyUpdates();
        FAIL() << "a modify that meets no row must fail";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Update failed"));
    }
    EXPECT_TRUE(q->UpdatesPending());
}

// ApplyUpdates in a transaction of its own sends each run of rows of one kind together: the runs
// keep the order of the changes, every row is checked as one written alone is, and any failure
// leaves nothing written.
TEST_F(DataSets, RowsAppliedTogetherKeepTheirOrderAndAreEachChecked)
{
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();
    const auto edit = [&](int id, const char *nome) {
        ASSERT_TRUE(q->Locate("ID", id));
        q->Edit();
        q->FieldByName("NOME")->SetAsString(QString::fromUtf8(nome));
        q->Post();
    };
    const auto append = [&](int id, const char *nome) {
        q->Append();
        q->FieldByName("ID")->SetAsInteger(id);
        q->FieldByName("NOME")->SetAsString(QString::fromUtf8(nome));
        q->Post();
    };
    const auto updateFailed = [&] {
        try {
            q->ApplyUpdates();
        } catch (const EDatabaseError &e) {
            return e.Message() == QStringLiteral("Update failed");
        }
        return false;
    };

    // Two modifies, a delete, then an insert of the deleted key: the insert must come after it.
    edit(1, "Alcatra Especial");
    edit(2, "Bisteca Fina");
    ASSERT_TRUE(q->Locate("ID", 5));
    q->Delete();
    append(5, "Picanha");
    append(6, "Maminha");
    q->ApplyUpdates();
    q->CommitUpdates();
    const QStringList written = {"Alcatra Especial", "Bisteca Fina", "Costela", "Acém", "Picanha", "Maminha"};
    EXPECT_EQ(names(), written);

    // A row in the middle of a run that someone else removed: neither the rows before nor after it
    // are written.
    edit(1, "X");
    edit(3, "Y");
    edit(4, "Z");
    exec("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = 3");
    EXPECT_TRUE(updateFailed());
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(names(), QStringList({"Alcatra Especial", "Bisteca Fina", "Acém", "Picanha", "Maminha"}));
    EXPECT_TRUE(q->UpdatesPending());

    // A row that writes two rows does not make up for one that writes none.
    q->CancelUpdates();
    q->Close();
    upd->ModifySQL.SetText("UPDATE NOVRA.ITEM_TESTE SET NOME = :NOME WHERE PEDIDO = :OLD_PEDIDO");
    q->Open();
    edit(1, "Dupla");  // order 1: items 1 and 2
    edit(4, "Nenhuma");
    exec("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = 4");
    EXPECT_TRUE(updateFailed());
    EXPECT_EQ(names(), QStringList({"Alcatra Especial", "Bisteca Fina", "Picanha", "Maminha"}));

    // A failing insert after another: the first is not written either.
    q->CancelUpdates();
    append(7, "Fraldinha");
    append(1, "Repetida");
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(names(), QStringList({"Alcatra Especial", "Bisteca Fina", "Picanha", "Maminha"}));
}

// A run of a few thousand rows goes to the server in parts: every row of every part is written
// and checked, and a row missing in a late part leaves none of the run written.
TEST_F(DataSets, ALongRunIsWrittenWholeOrNotAtAll)
{
    constexpr int kRows = 2345;
    constexpr int kFirst = 1001;
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();
    for (int i = 0; i < kRows; ++i) {
        q->Append();
        q->FieldByName("ID")->SetAsInteger(kFirst + i);
        q->FieldByName("NOME")->SetAsString(QStringLiteral("Corte %1").arg(kFirst + i));
        q->FieldByName("VALOR")->SetAsFloat(i % 100 + 0.25);
        q->Post();
    }
    q->ApplyUpdates();
    q->CommitUpdates();
    double inserted = 0;
    for (int i = 0; i < kRows; ++i)
        inserted += i % 100 + 0.25;
    const auto summary = [&] {
        const db::ExecResult r = exec(QStringLiteral("SELECT COUNT(*), SUM(VALOR), MIN(NOME), MAX(NOME), COUNT(DISTINCT NOME) FROM NOVRA.ITEM_TESTE "
                                                     "WHERE ID >= %1")
                                          .arg(kFirst));
        return QStringList{r.result.rows.at(0).at(0).toString(), QString::number(r.result.rows.at(0).at(1).toDouble(), 'f', 2),
                           r.result.rows.at(0).at(2).toString(), r.result.rows.at(0).at(3).toString(), r.result.rows.at(0).at(4).toString()};
    };
    const QStringList afterInsert = {QString::number(kRows), QString::number(inserted, 'f', 2), QStringLiteral("Corte 1001"),
                                     QStringLiteral("Corte 3345"), QString::number(kRows)};
    EXPECT_EQ(summary(), afterInsert);

    // Every row of the run edited; one of a late part removed by someone else.
    const auto editAll = [&] {
        for (q->First(); !q->Eof(); q->Next()) {
            if (q->FieldByName("ID")->AsInteger() < kFirst)
                continue;
            q->Edit();
            q->FieldByName("VALOR")->SetAsFloat(q->FieldByName("VALOR")->AsFloat() * 2 + 1);
            q->FieldByName("NOME")->SetAsString(QStringLiteral("Revisto %1").arg(q->FieldByName("ID")->AsInteger()));
            q->Post();
        }
    };
    editAll();
    exec(QStringLiteral("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = %1").arg(kFirst + 2100));
    try {
        q->ApplyUpdates();
        FAIL() << "a row that meets no row must fail the run";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Update failed"));
    }
    EXPECT_FALSE(db().InTransaction());
    EXPECT_TRUE(q->UpdatesPending());
    QStringList withoutRemoved = afterInsert;
    withoutRemoved[0] = QString::number(kRows - 1);
    withoutRemoved[1] = QString::number(inserted - (2100 % 100 + 0.25), 'f', 2);
    withoutRemoved[4] = QString::number(kRows - 1);
    EXPECT_EQ(summary(), withoutRemoved) << "no row of the parts before the failing one stands";

    // The row back: the whole run is written, a statement and a block alike.
    double edited = 0;
    for (int i = 0; i < kRows; ++i)
        edited += (i % 100 + 0.25) * 2 + 1;
    exec(QStringLiteral("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME, VALOR) VALUES (%1, 'Corte %1', %2)").arg(kFirst + 2100).arg(2100 % 100 + 0.25));
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(summary(), QStringList({QString::number(kRows), QString::number(edited, 'f', 2), QStringLiteral("Revisto 1001"),
                                      QStringLiteral("Revisto 3345"), QString::number(kRows)}));
    upd->ModifySQL.SetText("BEGIN UPDATE NOVRA.ITEM_TESTE SET NOME = :NOME, VALOR = :VALOR WHERE ID = :OLD_ID; END;");
    editAll();
    q->ApplyUpdates();
    q->CommitUpdates();
    double twice = 0;
    for (int i = 0; i < kRows; ++i)
        twice += ((i % 100 + 0.25) * 2 + 1) * 2 + 1;
    EXPECT_EQ(summary(), QStringList({QString::number(kRows), QString::number(twice, 'f', 2), QStringLiteral("Revisto 1001"),
                                      QStringLiteral("Revisto 3345"), QString::number(kRows)}));
}

TEST_F(DataSets, CancelUpdatesGivesBackTheStoredRows)
{
    auto q = items();
    q->SetCachedUpdates(true);  // no update object: an in-memory working set
    q->Open();
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(99);
    q->Post();
    q->Next();
    q->Delete();
    q->Insert();
    q->FieldByName("NOME")->SetAsString("Nova");
    q->Post();
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Alcatra", "Nova", "Costela", "Acém", "Cupim"}));
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Alcatra", "Bisteca", "Costela", "Acém", "Cupim"}));
    EXPECT_EQ(q->rowValue(0, q->FieldByName("VALOR")->Index()).toDouble(), 10.5);
    // Without an update object the cache cannot be written anywhere.
    q->Edit();
    q->FieldByName("NOME")->SetAsString("X");
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_THROW(q->Refresh(), EDatabaseError) << "fetching again would lose the pending rows";
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("X"));
}

TEST_F(DataSets, UpdateObjectsWriteAtOnceWithoutCachedUpdates)
{
    auto q = items();
    q->Open();
    try {
        q->Edit();
        FAIL() << "a query without an update object is read-only";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Q_Item: Cannot modify a read-only dataset"));
    }
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);

    auto upd = itemUpdates();
    q->SetUpdateObject(upd.get());
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Fraldinha");
    q->Post();
    EXPECT_EQ(names().first(), QStringLiteral("Fraldinha"));
    q->Next();
    q->Delete();
    EXPECT_EQ(names(), QStringList({"Fraldinha", "Costela", "Acém", "Cupim"}));

    // A refused write leaves the row in edit state with the typed values.
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(4);  // the key of Acém
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 4);
    q->Cancel();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);

    // Statements that are only comments keep the rows in memory only; the SQL can be swapped.
    upd->ModifySQL.SetText("/* inserido para permitir alterar */");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Só na tela");
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Só na tela"));
    EXPECT_EQ(names().at(1), QStringLiteral("Costela"));
}

TEST_F(DataSets, AbortInABeforeEventStopsTheActionAndKeepsTheState)
{
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();
    bool refuse = true;
    q->BeforePost = [&](TDataSet *) {
        if (refuse)
            Abort();
    };
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Digitado");
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Digitado"));
    EXPECT_TRUE(q->Modified());
    EXPECT_FALSE(q->UpdatesPending());
    // Moving away tries to post too, and the refusal keeps the cursor where it was.
    EXPECT_THROW(q->Next(), EAbort);
    EXPECT_EQ(q->RecNo(), 1);
    refuse = false;
    q->Post();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(q->UpdatesPending());

    q->BeforeInsert = [](TDataSet *) { Abort(); };
    q->BeforeDelete = [](TDataSet *) { Abort(); };
    q->BeforeEdit = [](TDataSet *) { Abort(); };
    EXPECT_THROW(q->Append(), EAbort);
    EXPECT_THROW(q->Delete(), EAbort);
    EXPECT_THROW(q->Edit(), EAbort);
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(q->RecordCount(), 5);

    // A failed save: post, apply inside the transaction, roll back, back into edit state.
    q->BeforeEdit = nullptr;
    exec("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = 1");  // the row being saved is gone
    db().StartTransaction();
    try {
        q->ApplyUpdates();
        db().Commit();
    } catch (const EDatabaseError &) {
        db().Rollback();
        q->Edit();
    }
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Digitado"));
    EXPECT_TRUE(DataSetModificado(q.get()));
}

TEST_F(DataSets, EventsFireInDelphiOrder)
{
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    QStringList log;
    const auto hook = [&](TDataSetNotifyEvent &event, const char *name) { event = [&log, name](TDataSet *) { log << name; }; };
    hook(q->BeforeOpen, "BeforeOpen");
    hook(q->AfterOpen, "AfterOpen");
    hook(q->BeforeClose, "BeforeClose");
    hook(q->AfterClose, "AfterClose");
    hook(q->BeforeInsert, "BeforeInsert");
    hook(q->AfterInsert, "AfterInsert");
    hook(q->OnNewRecord, "OnNewRecord");
    hook(q->BeforeEdit, "BeforeEdit");
    hook(q->AfterEdit, "AfterEdit");
    hook(q->BeforePost, "BeforePost");
    hook(q->AfterPost, "AfterPost");
    hook(q->BeforeCancel, "BeforeCancel");
    hook(q->AfterCancel, "AfterCancel");
    hook(q->BeforeDelete, "BeforeDelete");
    hook(q->AfterDelete, "AfterDelete");
    hook(q->BeforeScroll, "BeforeScroll");
    hook(q->AfterScroll, "AfterScroll");
    TField *nome = nullptr;
    const auto setName = [&] { nome->SetAsString("Maminha"); };

    struct Step {
        const char *what;
        std::function<void()> action;
        QStringList expected;
    };
    const std::vector<Step> steps = {
        {"open", [&] { q->Open(); nome = q->FieldByName("NOME");
                       nome->OnValidate = [&](TField *) { log << "OnValidate"; };
                       nome->OnChange = [&](TField *) { log << "OnChange"; }; },
         {"BeforeOpen", "AfterOpen", "AfterScroll"}},
        {"insert", [&] { q->Insert(); }, {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}},
        {"set field", setName, {"OnValidate", "OnChange"}},
        {"post", [&] { q->Post(); }, {"BeforePost", "AfterPost"}},
        {"edit", [&] { q->Edit(); }, {"BeforeEdit", "AfterEdit"}},
        {"cancel", [&] { q->Cancel(); }, {"BeforeCancel", "AfterCancel"}},
        {"next", [&] { q->Next(); }, {"BeforeScroll", "AfterScroll"}},
        {"edit and move posts", [&] { q->Edit(); setName(); q->Prior(); },
         {"BeforeEdit", "AfterEdit", "OnValidate", "OnChange", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
        {"unchanged edit and move cancels", [&] { q->Edit(); q->Next(); },
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}},
        {"delete", [&] { q->Delete(); }, {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"last", [&] { q->Last(); }, {"BeforeScroll", "AfterScroll"}},
        {"next at eof", [&] { q->Next(); }, {"BeforeScroll"}},
        {"prior and next to the last", [&] { q->Prior(); q->Next(); q->Next(); },
         {"BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll", "BeforeScroll", "AfterScroll"}},
        {"locate", [&] { q->Locate("NOME", "Costela"); }, {"BeforeScroll", "AfterScroll"}},
        {"locate not found", [&] { q->Locate("NOME", "Nada"); }, {}},
        {"append and cancel", [&] { q->Append(); q->Cancel(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforeCancel", "AfterCancel"}},
        {"close", [&] { q->Close(); }, {"BeforeClose", "AfterClose"}},
    };
    for (const Step &s : steps) {
        log.clear();
        s.action();
        EXPECT_EQ(log, s.expected) << s.what;
    }

    // A refused value is not stored, and OnValidate sees the new value.
    q->Open();
    nome->OnChange = nullptr;
    nome->OnValidate = [](TField *f) {
        if (f->AsString().isEmpty())
            throw Exception("Informe o nome!");
    };
    q->Edit();
    EXPECT_THROW(nome->Clear(), Exception);
    EXPECT_EQ(nome->AsString(), QStringLiteral("Alcatra")) << "closing dropped the cached rows";
    EXPECT_FALSE(q->Modified());
}

TEST_F(DataSets, FieldsGuardTheirValues)
{
    auto q = items();
    q->SetCachedUpdates(true);
    q->Open();
    TField *valor = q->FieldByName("VALOR");
    try {
        valor->SetAsFloat(1);
        FAIL() << "a browsing dataset refuses values";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Q_Item: Dataset not in edit or insert mode"));
    }
    q->Edit();
    valor->SetAsString("1.234,5");
    EXPECT_EQ(valor->AsFloat(), 1234.5);
    EXPECT_THROW(valor->SetAsString("doze"), EDatabaseError);
    EXPECT_EQ(valor->AsFloat(), 1234.5);
    valor->SetAsString("");
    EXPECT_TRUE(valor->IsNull());
    TField *data = q->FieldByName("DATA");
    data->SetAsString("05/03/2024");
    EXPECT_EQ(data->AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    valor->ReadOnly = true;
    EXPECT_THROW(valor->SetAsFloat(2), EDatabaseError);
    valor->ReadOnly = false;
    // Text longer than the column is cut to its size; empty text is Null, as the database keeps it.
    TField *nome = q->FieldByName("NOME");
    EXPECT_EQ(nome->Size(), 30);
    nome->SetAsString(QString(40, 'x'));
    EXPECT_EQ(nome->AsString().size(), 30);
    nome->SetAsString("");
    EXPECT_TRUE(nome->IsNull());
    nome->Required = true;
    nome->SetDisplayLabel("Nome");
    try {
        q->Post();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Nome' must have a value"));
    }
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
}

// A query opened again keeps its fields; with another text each field is found by its name
// wherever its column went, and a column gone takes its field with it.
TEST_F(DataSets, FieldsFollowTheirColumnsAcrossOpensAndTexts)
{
    auto q = query("SELECT ID, NOME, VALOR, DATA, FOTO FROM NOVRA.ITEM_TESTE ORDER BY ID");
    q->Open();
    TField *id = q->FieldByName("ID"), *nome = q->FieldByName("NOME");
    // The kinds and text size of the declared columns.
    EXPECT_EQ(nome->DataType(), db::FieldType::String);
    EXPECT_EQ(nome->Size(), 30);
    EXPECT_EQ(q->FieldByName("VALOR")->DataType(), db::FieldType::Float);
    EXPECT_EQ(q->FieldByName("DATA")->DataType(), db::FieldType::DateTime);
    EXPECT_EQ(q->FieldByName("FOTO")->DataType(), db::FieldType::Blob);
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName("ID"), id);
    EXPECT_EQ(q->FieldByName("nome"), nome);
    EXPECT_EQ(nome->AsString(), QStringLiteral("Alcatra"));
    q->Close();
    q->SQL.SetText("SELECT NOME, VALOR, ID FROM NOVRA.ITEM_TESTE ORDER BY ID DESC");
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->Index(), 0);
    EXPECT_EQ(q->FieldByName("ID")->Index(), 2);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 5);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Cupim"));
    EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 50);
    EXPECT_EQ(q->FindField("DATA"), nullptr);
    q->Close();
    q->SQL.SetText("SELECT VALOR, NOME FROM NOVRA.ITEM_TESTE WHERE ID = 3");
    q->Open();
    EXPECT_EQ(q->FindField("ID"), nullptr);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Costela"));
    EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 30.25);
}

// A cancelled edit gives back the values the edit began with: of a row never changed, of a row
// changed and posted in the cache (its stored values stay the database's), and after a cancel
// that changed nothing.
TEST_F(DataSets, ACancelledEditGivesBackTheValuesItBeganWith)
{
    auto q = items();
    auto upd = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(upd.get());
    q->Open();
    TField *nome = q->FieldByName("NOME"), *valor = q->FieldByName("VALOR");
    q->Edit();
    q->Cancel();
    EXPECT_EQ(nome->AsString(), QStringLiteral("Alcatra"));
    q->Edit();
    nome->SetAsString("Maminha");
    EXPECT_EQ(nome->OldValue().toString(), QStringLiteral("Alcatra"));
    q->Cancel();
    EXPECT_EQ(nome->AsString(), QStringLiteral("Alcatra"));
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usUnmodified);
    q->Edit();
    valor->SetAsFloat(11);
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usModified);
    q->Edit();
    valor->SetAsFloat(12);
    nome->SetAsString("Picanha");
    q->Cancel();
    EXPECT_EQ(valor->AsFloat(), 11);
    EXPECT_EQ(nome->AsString(), QStringLiteral("Alcatra"));
    EXPECT_EQ(valor->OldValue().toDouble(), 10.5);
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(scalar("SELECT VALOR FROM NOVRA.ITEM_TESTE WHERE ID = 1").toDouble(), 11);
    EXPECT_EQ(scalar("SELECT NOME FROM NOVRA.ITEM_TESTE WHERE ID = 1").toString(), QStringLiteral("Alcatra"));
    // Without the cache, a cancelled change leaves the row as the database has it.
    auto direto = items();
    auto updDireto = itemUpdates();
    direto->SetUpdateObject(updDireto.get());
    direto->Open();
    direto->Edit();
    direto->FieldByName("NOME")->SetAsString("Fraldinha");
    direto->Cancel();
    EXPECT_EQ(direto->FieldByName("NOME")->AsString(), QStringLiteral("Alcatra"));
    EXPECT_EQ(direto->FieldByName("NOME")->OldValue().toString(), QStringLiteral("Alcatra"));
}

// The rows of a closed list are reused by the thread's next lists: a list opened after another
// was changed, added to, cut and closed reads only its own rows, each as fetched and unchanged,
// whether it is the same dataset opened again or another, and after the kept rows were freed.
TEST_F(DataSets, AListOpenedAfterAnotherWasChangedAndClosedReadsOnlyItsOwnRows)
{
    const int added = 2500;  // rows in more than two full blocks
    db().StartTransaction();
    auto insert = query("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME, VALOR, PEDIDO) VALUES (:ID, :NOME, :VALOR, :PEDIDO)");
    for (int id = 101; id < 101 + added; ++id) {
        insert->ParamByName("ID")->SetAsInteger(id);
        insert->ParamByName("NOME")->SetAsString(QStringLiteral("Corte %1").arg(id));
        insert->ParamByName("VALOR")->SetAsFloat(id * 0.25);
        insert->ParamByName("PEDIDO")->SetAsInteger(1 + id % 3);
        insert->ExecSQL();
    }
    db().Commit();
    const QStringList firstNames = {"Alcatra", "Bisteca", "Costela", QString::fromUtf8("Acém"), "Cupim"};
    const double firstValues[] = {10.5, 20, 30.25, 40, 50};
    const auto readsAsFetched = [&](TQuery &q) {
        int place = 0;
        for (q.First(); !q.Eof(); q.Next(), ++place) {
            SCOPED_TRACE(testing::Message() << "place " << place);
            const int id = place < 5 ? place + 1 : 101 + place - 5;
            ASSERT_EQ(q.FieldByName("ID")->AsInteger(), id);
            const QString nome = place < 5 ? firstNames[place] : QStringLiteral("Corte %1").arg(id);
            const double valor = place < 5 ? firstValues[place] : id * 0.25;
            ASSERT_EQ(q.FieldByName("NOME")->AsString(), nome);
            ASSERT_EQ(q.FieldByName("NOME")->OldValue().toString(), nome);
            ASSERT_EQ(q.FieldByName("VALOR")->AsFloat(), valor);
            ASSERT_EQ(q.FieldByName("VALOR")->OldValue().toDouble(), valor);
            ASSERT_TRUE(q.FieldByName("DATA")->IsNull());
            ASSERT_EQ(q.UpdateStatus(), TUpdateStatus::usUnmodified);
        }
        ASSERT_EQ(place, 5 + added);
        ASSERT_FALSE(q.UpdatesPending());
    };
    // Rows changed in a few fields and in all, one deleted, one inserted, one left in its edit,
    // in every block.
    const auto changeAndClose = [](TQuery &q) {
        for (int recNo : {3, 700, 1500, 2400}) {
            q.SetRecNo(recNo);
            q.Edit();
            q.FieldByName("NOME")->SetAsString(QStringLiteral("Mudado %1").arg(recNo));
            q.FieldByName("VALOR")->SetAsFloat(-recNo);
            if (recNo == 1500) {
                q.FieldByName("ID")->SetAsInteger(900000 + recNo);
                q.FieldByName("DATA")->SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
                q.FieldByName("PEDIDO")->SetAsInteger(7);
            }
            q.Post();
        }
        q.SetRecNo(1200);
        q.Delete();
        q.Insert();
        q.FieldByName("NOME")->SetAsString("Nova");
        q.Post();
        q.SetRecNo(2000);
        q.Edit();
        q.FieldByName("NOME")->SetAsString("Em edição");
        ASSERT_TRUE(q.UpdatesPending());
        q.Close();
    };
    auto q = items();
    q->SetCachedUpdates(true);
    q->Open();
    readsAsFetched(*q);
    changeAndClose(*q);
    q->Open();
    readsAsFetched(*q);
    changeAndClose(*q);
    auto other = items();
    other->SetCachedUpdates(true);
    other->Open();
    readsAsFetched(*other);
    changeAndClose(*other);
    TDataSet::releaseSpareRows();
    other->Open();
    readsAsFetched(*other);
}

TEST_F(DataSets, BookmarksNameRowsAcrossInsertsAndDeletes)
{
    auto q = items();
    q->SetCachedUpdates(true);
    q->Open();
    q->SetRecNo(3);
    const TBookmark costela = q->GetBookmark();
    q->SetRecNo(4);
    const TBookmark acem = q->GetBookmark();
    q->First();
    q->Delete();  // Alcatra
    q->Insert();
    q->FieldByName("NOME")->SetAsString("Nova");
    EXPECT_EQ(q->GetBookmark(), 0) << "an unposted row has no bookmark yet";
    q->Post();
    const TBookmark nova = q->GetBookmark();
    ASSERT_TRUE(q->BookmarkValid(costela));
    q->GotoBookmark(costela);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Costela"));
    EXPECT_EQ(q->RecNo(), 3);  // Nova, Bisteca, Costela
    EXPECT_EQ(q->bookmarkRow(nova), 0);
    q->GotoBookmark(acem);
    q->Delete();
    EXPECT_FALSE(q->BookmarkValid(acem));
    EXPECT_THROW(q->GotoBookmark(acem), EDatabaseError);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Cupim")) << "the next row takes the deleted one's place";
    // CancelUpdates brings a deleted row back under its bookmark.
    q->CancelUpdates();
    ASSERT_TRUE(q->BookmarkValid(acem));
    EXPECT_FALSE(q->BookmarkValid(nova));
    q->GotoBookmark(acem);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Acém"));
}

// A list that reads some of a record's columns: the rest of a row are read when one of them is
// first asked for, once, and an edit writes the whole record back.
TEST_F(DataSets, TheColumnsARecordReadsLaterComeWhenFirstAskedFor)
{
    auto q = query("SELECT ID, NOME FROM NOVRA.ITEM_TESTE ORDER BY ID");
    q->RecordSQL.SetText("SELECT I.ID, I.NOME, I.VALOR, P.CLIENTE FROM NOVRA.ITEM_TESTE I "
                         "LEFT JOIN NOVRA.PEDIDO_TESTE P ON P.PEDIDO = I.PEDIDO WHERE I.ID = :ID");
    q->RecordKey = QStringLiteral("ID");
    auto u = itemUpdates();
    q->SetCachedUpdates(true);
    q->SetUpdateObject(u.get());
    q->Open();
    QStringList campos;
    for (int i = 0; i < q->FieldCount(); ++i)
        campos << q->Fields(i)->FieldName();
    EXPECT_EQ(campos.join(QLatin1Char(',')), QStringLiteral("ID,NOME,VALOR,CLIENTE"));
    // The listed columns of every row; then the first row's value, read once.
    EXPECT_EQ(column(*q, "NOME").join(QLatin1Char(',')), QStringLiteral("Alcatra,Bisteca,Costela,Acém,Cupim"));
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 10.5);
    EXPECT_EQ(q->FieldByName("CLIENTE")->AsString(), QStringLiteral("Açougue Central"));
    exec("UPDATE NOVRA.ITEM_TESTE SET VALOR = VALOR + 1000");
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 10.5);
    // Rows not asked for yet read the table as it is now.
    q->SetRecNo(2);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 1020);
    // An edit of a row never read whole writes its stored value back (40 + 1000), not an empty one.
    q->SetRecNo(4);
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Acém Especial");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(scalar("SELECT VALOR FROM NOVRA.ITEM_TESTE WHERE ID = 4").toDouble(), 1040.0);
    EXPECT_EQ(scalar("SELECT NOME FROM NOVRA.ITEM_TESTE WHERE ID = 4").toString(), QStringLiteral("Acém Especial"));
    // A search by a column read later.
    ASSERT_TRUE(q->Locate("CLIENTE", "Casa de Carnes"));
    EXPECT_EQ(q->RecNo(), 5);
    // A row gone from the table keeps its listed columns, the others empty.
    q->Close();
    q->Open();
    exec("DELETE FROM NOVRA.ITEM_TESTE WHERE ID = 3");
    q->SetRecNo(3);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Costela"));
    EXPECT_TRUE(q->FieldByName("VALOR")->IsNull());
    // The key must be one of the listed columns.
    q->Close();
    q->RecordKey = QStringLiteral("PEDIDO");
    EXPECT_THROW(q->Open(), EDatabaseError);
}

// The record's columns are asked of the server on the first open only: every later open of the
// same record statement on the same connection, by this list or another, reuses them.
TEST_F(DataSets, ARecordStatementsColumnsAreLearntOncePerConnection)
{
    class Contada : public TQuery {
    public:
        mutable int semLinha = 0;  // reads of no row: the columns asked of the server

    protected:
        db::ResultSet readLater(const QVariant &key) const override
        {
            if (key.isNull())
                ++semLinha;
            return TQuery::readLater(key);
        }
    };
    const QString registro = QStringLiteral("SELECT I.ID, I.NOME, I.VALOR, P.CLIENTE FROM NOVRA.ITEM_TESTE I "
                                            "LEFT JOIN NOVRA.PEDIDO_TESTE P ON P.PEDIDO = I.PEDIDO WHERE I.ID = :ID");
    auto lista = [&] {
        auto q = std::make_unique<Contada>();
        q->SetDatabaseName(db().DatabaseName());
        q->SQL.SetText("SELECT ID, NOME FROM NOVRA.ITEM_TESTE ORDER BY ID");
        q->RecordSQL.SetText(registro);
        q->RecordKey = QStringLiteral("ID");
        return q;
    };
    auto q = lista();
    q->Open();
    EXPECT_EQ(q->semLinha, 1);
    for (int vez = 0; vez < 3; ++vez) {
        q->Close();
        q->Open();
    }
    auto outra = lista();
    outra->Open();
    EXPECT_EQ(q->semLinha + outra->semLinha, 1);
    // The same fields every time, the later ones read for the row asked for.
    for (Contada *c : {q.get(), outra.get()}) {
        QStringList campos;
        for (int i = 0; i < c->FieldCount(); ++i)
            campos << c->Fields(i)->FieldName();
        EXPECT_EQ(campos.join(QLatin1Char(',')), QStringLiteral("ID,NOME,VALOR,CLIENTE"));
        EXPECT_DOUBLE_EQ(c->FieldByName("VALOR")->AsFloat(), 10.5);
        EXPECT_EQ(c->FieldByName("CLIENTE")->AsString(), QStringLiteral("Açougue Central"));
    }
}

TEST_F(DataSets, LocateByOneOrSeveralFields)
{
    auto q = items();
    q->Open();
    q->SetRecNo(2);
    struct Case {
        const char *fields;
        QVariant values;
        TLocateOptions options;
        int recNo;  // 0: not found, the cursor stays
    } cases[] = {
        {"NOME", "Costela", 0, 3},
        {"nome", "costela", 0, 0},
        {"NOME", "costela", loCaseInsensitive, 3},
        {"NOME", "Cu", loPartialKey, 5},
        {"NOME", "cu", loPartialKey | loCaseInsensitive, 5},
        {"ID", "4", 0, 4},  // a number given as its display text
        {"ID", 1.0, 0, 1},
        {"VALOR", "30,25", 0, 3},
        {"PEDIDO;NOME", QVariantList{2, "Acém"}, 0, 4},
        {"PEDIDO;NOME", QVariantList{1, "Acém"}, 0, 0},
        {"DATA", QVariant(), 0, 1},  // Null matches Null
    };
    for (const Case &c : cases) {
        q->SetRecNo(2);
        EXPECT_EQ(q->Locate(c.fields, c.values, c.options), c.recNo != 0) << c.fields << " " << c.values.toString().toStdString();
        EXPECT_EQ(q->RecNo(), c.recNo ? c.recNo : 2) << c.fields;
    }
    EXPECT_THROW(q->Locate("NAO_EXISTE", 1), EDatabaseError);
    EXPECT_THROW(q->Locate("ID", "doze"), EDatabaseError);
}

TEST_F(DataSets, FiltersAndCalculatedFields)
{
    auto q = items();
    TField *total = q->AddField("TOTAL", TFieldType::Float, 0, TFieldKind::fkCalculated);
    total->DisplayFormat = "#,##0.00";
    int calcs = 0;
    q->OnCalcFields = [&](TDataSet *ds) {
        ++calcs;
        EXPECT_EQ(ds->State(), TDataSetState::dsCalcFields);
        ds->FieldByName("TOTAL")->SetAsFloat(ds->FieldByName("VALOR")->AsFloat() * 1000);
    };
    q->SetCachedUpdates(true);
    q->Open();
    ASSERT_EQ(q->FieldCount(), 6);
    EXPECT_EQ(q->Fields(5), total) << "a field defined before Open is kept and follows the columns";
    EXPECT_EQ(column(*q, "TOTAL"), QStringList({"10.500,00", "20.000,00", "30.250,00", "40.000,00", "50.000,00"}));
    EXPECT_GT(calcs, 0);
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(1.5);
    EXPECT_EQ(total->AsFloat(), 1500) << "calculated again while editing";
    q->Post();
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName("TOTAL"), total);

    // Filter text and OnFilterRecord together.
    q->SetFilter("VALOR >= 20 AND NOME <> 'Costela'");
    EXPECT_EQ(q->RecordCount(), 5) << "the text alone does not filter";
    q->SetFiltered(true);
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Bisteca", "Acém", "Cupim"}));
    EXPECT_EQ(q->RecNo(), 1);
    q->SetFilter("NOME = 'C*' OR (PEDIDO = 1 AND NOT VALOR > 15)");
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Alcatra", "Costela", "Cupim"}));
    q->SetFilter("DATA IS NULL AND TOTAL > 40000");
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Cupim"}));
    int pedido = 2;
    q->SetFilter("");
    q->OnFilterRecord = [&](TDataSet *ds, bool &accept) { accept = ds->FieldByName("PEDIDO")->AsInteger() == pedido; };
    q->SetFiltered(false);
    q->SetFiltered(true);
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Costela", "Acém"}));
    // A posted row that leaves the filter leaves the view; the cursor stays in it.
    q->Edit();
    q->FieldByName("PEDIDO")->SetAsInteger(9);
    q->Post();
    EXPECT_EQ(column(*q, "NOME"), QStringList({"Acém"}));
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Acém"));
    q->SetFiltered(false);
    EXPECT_EQ(q->RecordCount(), 5);
    EXPECT_THROW(q->SetFilter("VALOR >"), EDatabaseError);
    EXPECT_THROW(q->SetFilter("NOME = 'aberto"), EDatabaseError);
}

TEST_F(DataSets, DetailQueriesFollowTheirMaster)
{
    auto master = query("SELECT PEDIDO, CLIENTE FROM NOVRA.PEDIDO_TESTE ORDER BY PEDIDO");
    TDataSource source;
    source.SetDataSet(master.get());
    auto detail = query("SELECT NOME FROM NOVRA.ITEM_TESTE WHERE PEDIDO = :PEDIDO AND VALOR >= :MINIMO ORDER BY ID");
    detail->SetDataSource(&source);
    detail->ParamByName("MINIMO")->SetAsFloat(0);
    int opens = 0;
    detail->AfterOpen = [&](TDataSet *) { ++opens; };
    master->Open();
    detail->Open();
    EXPECT_EQ(column(*detail, "NOME"), QStringList({"Alcatra", "Bisteca"}));
    master->Next();
    EXPECT_EQ(column(*detail, "NOME"), QStringList({"Costela", "Acém"}));
    EXPECT_EQ(detail->ParamByName("MINIMO")->AsFloat(), 0) << "a parameter given stays";
    detail->ParamByName("MINIMO")->SetAsFloat(35);
    master->Prior();
    master->Next();
    EXPECT_EQ(column(*detail, "NOME"), QStringList({"Acém"}));

    // Walking the master with its controls disabled leaves the detail alone until the end.
    opens = 0;
    master->DisableControls();
    master->First();
    master->Next();
    master->Next();
    EXPECT_EQ(opens, 0);
    master->EnableControls();
    EXPECT_EQ(opens, 1);
    detail->ParamByName("MINIMO")->SetAsFloat(0);
    master->Prior();
    master->Next();
    EXPECT_EQ(column(*detail, "NOME"), QStringList({"Cupim"}));
    // A closed detail stays closed; a master row without a key gives an empty detail.
    detail->Close();
    master->First();
    EXPECT_FALSE(detail->Active());
    detail->Open();
    master->SetCachedUpdates(true);
    master->Append();
    EXPECT_TRUE(detail->IsEmpty());
    master->Cancel();
    EXPECT_EQ(column(*detail, "NOME"), QStringList({"Cupim"})) << "back on the last order";
}

TEST_F(DataSets, MemoryTablesCopyByNameAndByPosition)
{
    auto q = items();
    q->Open();
    q->SetRecNo(4);
    TRxMemoryData copy;
    EXPECT_EQ(copy.LoadFromDataSet(q.get()), 5);
    EXPECT_EQ(q->RecNo(), 4) << "the source does not move";
    EXPECT_EQ(copy.FieldCount(), q->FieldCount());
    EXPECT_EQ(copy.FieldByName("NOME")->Size(), 30);
    EXPECT_EQ(column(copy, "NOME"), column(*q, "NOME"));
    EXPECT_EQ(copy.RecNo(), 1);

    // A structure of its own, in another order and with other names.
    TRxMemoryData dest;
    dest.AddField("Valor", TFieldType::Float)->DisplayFormat = "#,##0.00";
    dest.AddField("Nome", TFieldType::String, 5);
    dest.AddField("Codigo", TFieldType::Integer);
    dest.Open();
    EXPECT_EQ(dest.LoadFromDataSet(q.get(), 2, TLoadMode::lmAppend), 2);
    EXPECT_EQ(column(dest, "Nome"), QStringList({"Alcat", "Biste"}));
    EXPECT_EQ(column(dest, "Valor"), QStringList({"10,50", "20,00"}));
    EXPECT_TRUE(dest.FieldByName("Codigo")->IsNull());
    // By position: ID into Valor, NOME into Nome, VALOR into Codigo.
    EXPECT_EQ(dest.LoadFromDataSet(q.get(), 0, TLoadMode::lmAppend, false), 5);
    EXPECT_EQ(dest.RecordCount(), 7);
    dest.Last();
    EXPECT_EQ(dest.FieldByName("Valor")->AsFloat(), 5);
    EXPECT_EQ(dest.FieldByName("Codigo")->AsInteger(), 50);

    // Editable, sortable, emptied by closing; no database behind it.
    dest.Edit();
    dest.FieldByName("Nome")->SetAsString("Zebu");
    dest.Post();
    EXPECT_EQ(dest.UpdateStatus(), TUpdateStatus::usUnmodified);
    dest.SortOnFields("Nome", true, true);
    EXPECT_EQ(column(dest, "Nome").first(), QStringLiteral("Zebu"));
    dest.SortOnFields("Codigo;Valor");
    EXPECT_EQ(column(dest, "Valor").mid(0, 3), QStringList({"10,50", "20,00", "1,00"}));
    dest.Insert();
    AssignRecord(q.get(), &dest, true);
    dest.Post();
    EXPECT_EQ(dest.FieldByName("Nome")->AsString(), QStringLiteral("Acém"));
    dest.EmptyTable();
    EXPECT_TRUE(dest.IsEmpty());
    dest.Append();
    dest.FieldByName("Nome")->SetAsString("A");
    dest.Post();
    dest.Close();
    dest.Open();
    EXPECT_TRUE(dest.IsEmpty());
    TRxMemoryData none;
    EXPECT_THROW(none.Open(), EDatabaseError);
}

// A sort on two fields gives the same order whether the rows came in it, in the reverse order or
// mixed: ties of both fields keep the order they came in, the text compared without case, and
// the first row is the current one after it.
TEST(MemorySort, RowsComeInTheFieldsOrderWhateverOrderTheyCameIn)
{
    struct Linha {
        const char *codigo;
        int grupo;
        const char *rotulo;
    };
    const std::vector<Linha> emOrdem = {{"1001", 1, "a"}, {"1001", 2, "b"}, {"1001", 2, "c"}, {"1002", 1, "d"}, {"abc", 1, "e"}, {"ABD", 1, "f"}};
    const QStringList esperado = {"a", "b", "c", "d", "e", "f"};
    const std::vector<std::vector<size_t>> chegadas = {{0, 1, 2, 3, 4, 5}, {5, 4, 3, 1, 2, 0}, {3, 1, 5, 0, 2, 4}};
    for (const std::vector<size_t> &chegada : chegadas) {
        TRxMemoryData d;
        d.AddField("Codigo", TFieldType::String, 10);
        d.AddField("Grupo", TFieldType::Integer);
        d.AddField("Rotulo", TFieldType::String, 5);
        d.Open();
        for (const size_t i : chegada) {
            d.Append();
            d.FieldByName("Codigo")->SetAsString(QString::fromLatin1(emOrdem[i].codigo));
            d.FieldByName("Grupo")->SetAsInteger(emOrdem[i].grupo);
            d.FieldByName("Rotulo")->SetAsString(QString::fromLatin1(emOrdem[i].rotulo));
            d.Post();
        }
        d.SortOnFields("Codigo;Grupo");
        QStringList rotulos;
        for (int r = 0; r < d.rowCount(); ++r)
            rotulos << d.rowDisplayText(r, d.FieldByName("Rotulo")->Index());
        EXPECT_EQ(rotulos, esperado) << "chegada " << chegada[0] << chegada[1] << chegada[2];
        EXPECT_EQ(d.FieldByName("Rotulo")->AsString(), QStringLiteral("a"));
    }
}

TEST(Formats, FormatFloatWithBrazilianSeparators)
{
    struct Case {
        const char *format;
        double value;
        const char *expected;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"###,##0.000", 1234.5, "1.234,500"},
        {"###,###,###,##0.00", 0.005, "0,01"},
        {"#,###,##0.00", 999999.999, "1.000.000,00"},
        {"##,##0", 0, "0"},
        {"##,##0", 1234.5, "1.235"},
        {"##,##0.0000", 12.34567, "12,3457"},
        {",0.00", 1234.5, "1.234,50"},
        {"#,0.000", 0.5, "0,500"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -2.675, "-2,68"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", -0.001, "0,00"},
        {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
        {"0.00;-0.00;\"zero\"", 0, "zero"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 2, "2"},
        {"#.##", 0.5, ",5"},
        {"000000", 42, "000042"},
        {"\"R$ \"#,##0.00", 1500, "R$ 1.500,00"},
        {"0 kg", 12, "12 kg"},
        {"", 1.25, "1,25"},
        {"", 42, "42"},
        {"", -7, "-7"},
        {"", -0.0, "0"},
        {"", 123456789012345.0, "123456789012345"},
        {"", 1e15, "1000000000000000"},
        {"", 2.5e-7, "0,00000025"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), QString::fromUtf8(c.expected)) << c.format << " " << c.value;
    EXPECT_EQ(FormatMaskText("00000\\-000;0;_", "01310100"), QStringLiteral("01310-100"));
    EXPECT_EQ(FormatMaskText("lll 9a99", "ABC 1D23"), QStringLiteral("ABC 1D23"));
}

TEST_F(DataSets, DisplayAndEditTexts)
{
    auto q = items();
    q->SetCachedUpdates(true);
    q->Open();
    TField *valor = q->FieldByName("VALOR");
    EXPECT_EQ(valor->DisplayText(), QStringLiteral("10,5"));
    valor->DisplayFormat = "#,##0.00";
    q->Last();
    q->Edit();
    valor->SetAsFloat(1234.5);
    EXPECT_EQ(valor->DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(valor->Text(), QStringLiteral("1.234,50")) << "without an edit format the display format edits";
    valor->EditFormat = "0.00";
    EXPECT_EQ(valor->Text(), QStringLiteral("1234,50"));
    EXPECT_EQ(valor->AsString(), QStringLiteral("1234,5"));
    TField *data = q->FieldByName("DATA");
    data->SetAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(14, 5)));
    EXPECT_EQ(data->DisplayText(), QStringLiteral("31/01/2024 14:05:00"));
    data->DisplayFormat = "dd/mm/yyyy";
    EXPECT_EQ(data->DisplayText(), QStringLiteral("31/01/2024"));
    TField *nome = q->FieldByName("NOME");
    nome->OnGetText = [](TField *f, QString &text, bool display) { text = display ? f->AsString().toUpper() : f->AsString(); };
    EXPECT_EQ(nome->DisplayText(), QStringLiteral("CUPIM"));
    EXPECT_EQ(nome->Text(), QStringLiteral("Cupim"));
    // The grid reads any row with the row's own values, also through OnGetText.
    EXPECT_EQ(q->rowDisplayText(0, nome->Index()), QStringLiteral("ALCATRA"));
    EXPECT_EQ(q->rowDisplayText(0, valor->Index()), QStringLiteral("10,50"));
    EXPECT_EQ(q->rowValue(4, valor->Index()).toDouble(), 1234.5);
    EXPECT_EQ(q->currentRow(), 4);
    EXPECT_EQ(nome->DisplayLabel(), QStringLiteral("NOME"));
    EXPECT_EQ(nome->DisplayWidth(), 30);
}

TEST_F(DataSets, DataSourcesHearOnceWhileControlsAreDisabled)
{
    auto q = items();
    q->SetCachedUpdates(true);
    TDataSource source;
    source.SetDataSet(q.get());
    int data = 0, states = 0;
    QList<TField *> fields;
    QObject::connect(&source, &TDataSource::dataChanged, [&] { ++data; });
    QObject::connect(&source, &TDataSource::stateChanged, [&] { ++states; });
    QObject::connect(&source, &TDataSource::recordChanged, [&](TField *f) { fields << f; });
    // A control with a pending edit writes it when asked, before the post.
    QString pending;
    QObject::connect(&source, &TDataSource::updateData, [&] {
        if (!pending.isEmpty())
            q->FieldByName("NOME")->SetAsString(pending);
    });
    q->Open();
    EXPECT_EQ(states, 1);
    EXPECT_GE(data, 1);
    EXPECT_EQ(source.State(), TDataSetState::dsBrowse);

    data = states = 0;
    q->DisableControls();
    q->DisableControls();
    q->Next();
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(1);
    q->Post();
    q->EnableControls();
    EXPECT_EQ(data + states, 0) << "nested: still disabled";
    q->EnableControls();
    EXPECT_EQ(data, 1);
    EXPECT_EQ(states, 0) << "the state is what it was";
    EXPECT_TRUE(fields.isEmpty());

    source.AutoEdit = false;
    source.Edit();
    EXPECT_EQ(q->State(), TDataSetState::dsBrowse);
    source.AutoEdit = true;
    source.Edit();
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    EXPECT_EQ(fields, QList<TField *>({nullptr}));
    q->FieldByName("VALOR")->SetAsFloat(2);
    EXPECT_EQ(fields.last(), q->FieldByName("VALOR"));
    pending = "Digitado na tela";
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), pending);
    // A control whose pending text the field refuses stops the post.
    q->FieldByName("NOME")->OnValidate = [](TField *f) {
        if (f->AsString() == QLatin1String("Recusado"))
            throw Exception("Nome inválido");
    };
    q->Edit();
    pending = "Recusado";
    EXPECT_THROW(q->Post(), Exception);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    pending.clear();
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Digitado na tela"));

    source.SetEnabled(false);
    EXPECT_EQ(source.State(), TDataSetState::dsInactive);
    data = 0;
    q->Next();
    EXPECT_EQ(data, 0);
    // A source outliving its dataset shows nothing.
    source.SetEnabled(true);
    q.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(source.State(), TDataSetState::dsInactive);
}

TEST_F(DataSets, ReopeningKeepsThePlace)
{
    auto q = items();
    q->Open();
    q->SetRecNo(3);
    ReabreMantendoPosicao(q.get(), "ID");
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Costela"));
    // Refresh stays as well and sees new data.
    exec("UPDATE NOVRA.ITEM_TESTE SET NOME = 'Costela Janela' WHERE ID = 3");
    q->Refresh();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Costela Janela"));

    // The place is gone: first row. No rows: nothing to go back to. Closed: opened on the first.
    q->Last();
    exec("DELETE FROM NOVRA.ITEM_TESTE WHERE ID >= 4");
    ReabreMantendoPosicao(q.get(), "ID");
    EXPECT_EQ(q->RecNo(), 1);
    exec("DELETE FROM NOVRA.ITEM_TESTE");
    EXPECT_NO_THROW(ReabreMantendoPosicao(q.get(), "ID"));
    EXPECT_TRUE(q->IsEmpty());
    q->Close();
    exec("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME) VALUES (7, 'Paleta')");
    ReabreMantendoPosicao(q.get(), "ID");
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QStringLiteral("Paleta"));
}

TEST_F(DataSets, ModifiedRecordCheck)
{
    EXPECT_FALSE(DataSetModificado(nullptr));
    auto q = query("SELECT ID, NOME, VALOR, DATA, FOTO FROM NOVRA.ITEM_TESTE WHERE ID = :ID");
    q->SetCachedUpdates(true);
    q->ParamByName("ID")->SetAsInteger(1);
    EXPECT_FALSE(DataSetModificado(q.get())) << "closed";
    q->Open();
    EXPECT_FALSE(DataSetModificado(q.get())) << "browsing";
    q->Edit();
    EXPECT_FALSE(DataSetModificado(q.get())) << "edit without change";
    q->FieldByName("VALOR")->SetAsString("10,50");
    EXPECT_FALSE(DataSetModificado(q.get())) << "the same value typed again";
    q->FieldByName("VALOR")->SetAsFloat(11);
    EXPECT_TRUE(DataSetModificado(q.get()));
    q->Cancel();
    q->Edit();
    q->FieldByName("FOTO")->SetValue(QByteArray());
    EXPECT_TRUE(DataSetModificado(q.get())) << "a blob counts when written, whatever its value";
    q->Post();
    EXPECT_FALSE(DataSetModificado(q.get())) << "posted: browsing again";
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Outro");
    q->Post();
    q->Edit();
    EXPECT_TRUE(DataSetModificado(q.get())) << "a change posted to the cache still differs from the stored row";

    q->CancelUpdates();
    q->Insert();
    EXPECT_FALSE(DataSetModificado(q.get())) << "a new record with nothing in it";
    q->FieldByName("DATA")->SetAsDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_TRUE(DataSetModificado(q.get()));
    q->Cancel();
    q->OnNewRecord = [](TDataSet *ds) { ds->FieldByName("VALOR")->SetAsFloat(0); };
    q->Insert();
    EXPECT_FALSE(q->Modified());
    EXPECT_TRUE(DataSetModificado(q.get())) << "defaults of a new record count";
    q->Cancel();

    // An empty result has nothing to check until a row is inserted into it.
    q->Close();
    q->ParamByName("ID")->SetAsInteger(999);
    q->Open();
    EXPECT_FALSE(DataSetModificado(q.get()));
    q->OnNewRecord = nullptr;
    q->Insert();
    q->FieldByName("NOME")->SetAsString("Primeiro");
    EXPECT_TRUE(DataSetModificado(q.get())) << "the new row of an empty query counts";
}

// More rows than a block holds, texts cycling through more values than a column keeps at hand
// (accented ones too), dates and nulls: every value reads back as stored, whatever the order of
// the reads, and rows freed by deletes and cancelled inserts are taken again safely.
// More distinct dates and times than the packed rows keep converted: each read, in any order,
// gives the value a plain read of the row gives.
TEST_F(DataSets, ManyDistinctDatesReadBackAsAPlainReadGivesThem)
{
    const int n = 9000;
    exec("DELETE FROM NOVRA.ITEM_TESTE");
    db().StartTransaction();
    for (int i = 1; i <= n; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA.ITEM_TESTE (ID, DATA) VALUES (%1, TO_DATE('2023-10-01', 'YYYY-MM-DD') + %2)")
                 .arg(i)
                 .arg(i % 7 ? QString::number(i * 0.0371, 'f', 4) : QString::number(i % 11)));
    db().Commit();
    const auto plain = exec("SELECT DATA FROM NOVRA.ITEM_TESTE ORDER BY ID").result.rows;
    ASSERT_EQ(plain.size(), size_t(n));
    auto q = items();
    q->Open();
    for (int id = 1; !q->Eof(); q->Next(), ++id)
        ASSERT_EQ(q->FieldByName("DATA")->AsDateTime(), plain[size_t(id - 1)][0].toDateTime()) << id;
    for (int id = n; !q->Bof(); q->Prior(), --id) {
        ASSERT_EQ(q->FieldByName("DATA")->AsDateTime(), plain[size_t(id - 1)][0].toDateTime()) << id;
        if (id == 1)
            break;
    }
}

// A caller's own text of a name finds its field again by the text's address: a text changed in
// place or freed and made anew at the same address after a look-up finds the field it names now.
TEST_F(DataSets, ANameChangedOrFreedAfterALookUpFindsTheFieldItNowNames)
{
    auto q = items();
    q->Open();
    TField *nome = q->FieldByName("NOME"), *data = q->FieldByName("DATA");
    ASSERT_NE(nome, data);
    // Changed in place: the same four characters' room now spells another field.
    QString name = QString::fromLatin1("NOME");
    EXPECT_EQ(q->FieldByName(name), nome);
    EXPECT_EQ(q->FieldByName(name), nome);
    name[0] = QLatin1Char('D');
    name[1] = QLatin1Char('A');
    name[2] = QLatin1Char('T');
    name[3] = QLatin1Char('A');
    EXPECT_EQ(q->FieldByName(name), data);
    name[0] = QLatin1Char('X');
    EXPECT_EQ(q->FindField(name), nullptr);
    // Freed and made anew: the allocator hands the same room to the next text of its size.
    for (int round = 0; round < 4; ++round) {
        const bool even = round % 2 == 0;
        auto *text = new QString(QString::fromLatin1(even ? "NOME" : "DATA"));
        EXPECT_EQ(q->FieldByName(*text), even ? nome : data) << round;
        delete text;
    }
    // A field gone with the statement's columns is never found by a text that found it.
    const QString valor = QString::fromLatin1("VALOR");
    ASSERT_NE(q->FindField(valor), nullptr);
    q->Close();
    q->SQL.SetText("SELECT ID, NOME FROM NOVRA.ITEM_TESTE ORDER BY ID");
    q->Open();
    EXPECT_EQ(q->FindField(valor), nullptr);
    EXPECT_EQ(q->FieldByName(QString::fromLatin1("NOME"))->AsString(), QStringLiteral("Alcatra"));
}

// Values taken from the rows walked (dates, texts, numbers) stay as they were read while the
// walk goes on: the reader's next row never changes a value handed out before.
TEST_F(DataSets, ValuesKeptFromEarlierRowsStayAsTheyWereRead)
{
    exec("UPDATE NOVRA.ITEM_TESTE SET DATA = TO_DATE('2024-02-27 06:30:00', 'YYYY-MM-DD HH24:MI:SS') + ID * 1.25");
    const auto plain = exec("SELECT DATA, NOME, VALOR FROM NOVRA.ITEM_TESTE ORDER BY ID").result.rows;
    ASSERT_EQ(plain.size(), size_t(5));
    auto q = items();
    q->Open();
    std::vector<std::array<QVariant, 3>> kept;
    for (; !q->Eof(); q->Next())
        kept.push_back({q->FieldByName("DATA")->Value(), q->FieldByName("NOME")->Value(), q->FieldByName("VALOR")->Value()});
    ASSERT_EQ(kept.size(), plain.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i][0].toDateTime(), plain[i][0].toDateTime()) << i;
        EXPECT_EQ(kept[i][1].toString(), plain[i][1].toString()) << i;
        EXPECT_EQ(kept[i][2].toDouble(), plain[i][2].toDouble()) << i;
    }
    // The first day: 2024-02-27 06:30 and 1.25 days, by the calendar.
    EXPECT_EQ(kept[0][0].toDateTime(), QDateTime(QDate(2024, 2, 28), QTime(12, 30)));
    EXPECT_EQ(kept[1][0].toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(18, 30)));
}

// Texts of one length that differ in a single character, in the first words or the last bytes,
// alternating down the column: each row reads its own, never a neighbour's taken for the same.
TEST_F(DataSets, TextsDifferingInOneCharacterReadBackAsStored)
{
    QStringList texts;
    const QString base = QStringLiteral("LOTE-0000000000000-X");  // 20 characters: two words and a tail
    for (int at : {0, 5, 7, 12, 15, 16, 19}) {
        QString t = base;
        t[at] = QLatin1Char('7');
        texts << t;
        t[at] = QChar(0xE7);  // ç: the same length in characters, not in bytes
        texts << t;
    }
    texts << base;
    exec("DELETE FROM NOVRA.ITEM_TESTE");
    db().StartTransaction();
    const int n = 400;
    for (int i = 1; i <= n; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME) VALUES (%1, '%2')").arg(i).arg(texts[(i * 7) % texts.size()]));
    db().Commit();
    auto q = items();
    q->Open();
    for (int id = 1; !q->Eof(); q->Next(), ++id)
        ASSERT_EQ(q->FieldByName("NOME")->AsString(), texts[(id * 7) % texts.size()]) << id;
}

// Short texts (one to nine characters: no whole word, one word and a tail) with a plain or an
// accented character at each position, alternating down the column: each reads back as stored.
TEST_F(DataSets, ShortTextsDifferingInOneCharacterReadBackAsStored)
{
    QStringList texts;
    for (int length = 1; length <= 9; ++length) {
        const QString base(length, QLatin1Char('a'));
        texts << base;
        for (int at = 0; at < length; ++at) {
            QString t = base;
            t[at] = QLatin1Char('7');
            texts << t;
            t[at] = QChar(0xE7);  // ç: two bytes in UTF-8
            texts << t;
        }
    }
    exec("DELETE FROM NOVRA.ITEM_TESTE");
    db().StartTransaction();
    const int n = 3 * int(texts.size());
    for (int i = 1; i <= n; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME) VALUES (%1, '%2')").arg(i).arg(texts[(i * 7) % texts.size()]));
    db().Commit();
    auto q = items();
    q->Open();
    int id = 1;
    for (; !q->Eof(); q->Next(), ++id)
        ASSERT_EQ(q->FieldByName("NOME")->AsString(), texts[(id * 7) % texts.size()]) << id;
    EXPECT_EQ(id - 1, n);
}

TEST_F(DataSets, LargeResultsReadBackAsStoredAcrossBlocksEditsAndRefresh)
{
    const QStringList cuts = {"Alcatra", "Acém", "Picanha", "Maminha", "Fraldinha", "Patinho", "Coxão mole",
                              "Coxão duro", "Lagarto", "Músculo", "Cupim", "Costela", "Contrafilé"};
    const int n = 2600;
    // The table again with room for the long text at the end (Oracle refuses a text longer than
    // its column with ORA-12899).
    exec("DROP TABLE NOVRA.ITEM_TESTE");
    exec("CREATE TABLE NOVRA.ITEM_TESTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(400), VALOR NUMBER(15,2), DATA DATE, "
         "PEDIDO NUMBER(10), FOTO BLOB)");
    db().StartTransaction();
    for (int i = 1; i <= n; ++i)
        exec(QStringLiteral("INSERT INTO NOVRA.ITEM_TESTE (ID, NOME, VALOR, DATA, PEDIDO) VALUES (%1, '%2', %3, %4, %5)")
                 .arg(i)
                 .arg(cuts[i % cuts.size()])
                 .arg(i * 0.25)
                 .arg(i % 5 ? QStringLiteral("TO_DATE('2024-01-01', 'YYYY-MM-DD') + %1").arg(i % 40) : QStringLiteral("NULL"))
                 .arg(i % 3 ? QString::number(i % 7) : QStringLiteral("NULL")));
    db().Commit();
    const QDate first(2024, 1, 1);
    auto check = [&](TQuery &q, int id, const char *where) {
        SCOPED_TRACE(QStringLiteral("%1, id %2").arg(where).arg(id).toStdString());
        // Read in a different order each row: only the fields asked for are unpacked.
        if (id % 2) {
            EXPECT_EQ(q.FieldByName("NOME")->AsString(), cuts[id % cuts.size()]);
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), id * 0.25);
        } else {
            EXPECT_DOUBLE_EQ(q.FieldByName("valor")->AsFloat(), id * 0.25);
        }
        EXPECT_EQ(q.FieldByName("DATA")->IsNull(), id % 5 == 0);
        if (id % 5) {
            EXPECT_EQ(q.FieldByName("DATA")->AsDateTime().date(), first.addDays(id % 40));
        }
        EXPECT_EQ(q.FieldByName("PEDIDO")->Value(), id % 3 ? QVariant(double(id % 7)) : QVariant());
        EXPECT_EQ(q.FieldByName(QString::fromLatin1("NO") + QString::fromLatin1("ME"))->AsString(), cuts[id % cuts.size()]);
    };
    auto q = items();
    q->SetCachedUpdates(true);
    q->Open();
    ASSERT_EQ(q->RecordCount(), n);
    for (int id = 1; !q->Eof(); q->Next(), ++id)
        check(*q, id, "first walk");
    // Names built at run time, one after the other at the same address: each finds its own field.
    for (int k = 0; k < 50; ++k) {
        const QString name = QString::fromLatin1(k % 2 ? "VALOR" : "NOME");
        EXPECT_EQ(q->FieldByName(name)->FieldName(), name);
    }
    q->SetRecNo(2000);
    const TBookmark far = q->GetBookmark();
    for (int k = 0; k < 300; ++k) {  // freed rows...
        q->SetRecNo(10);
        q->Delete();
    }
    for (int k = 0; k < 200; ++k) {  // ...taken again by new ones
        q->Append();
        q->FieldByName("ID")->SetAsInteger(n + 1 + k);
        q->FieldByName("NOME")->SetAsString(cuts[k % cuts.size()]);
        q->Post();
    }
    EXPECT_EQ(q->RecordCount(), n - 300 + 200);
    q->GotoBookmark(far);
    check(*q, 2000, "after edits");
    q->SetRecNo(q->RecordCount());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), cuts[199 % cuts.size()]);
    q->CancelUpdates();
    EXPECT_EQ(q->RecordCount(), n);
    q->Refresh();
    q->First();
    for (int id = 1; !q->Eof(); q->Next(), ++id)
        check(*q, id, "after refresh");
    // A text longer than a one-byte size, beside short ones.
    const QString longName = QStringLiteral("Meia carcaça ").repeated(30);
    exec(QStringLiteral("UPDATE NOVRA.ITEM_TESTE SET NOME = '%1' WHERE ID = 7").arg(longName));
    q->Close();
    q->Open();
    q->Last();
    check(*q, n, "reopened");
    ASSERT_TRUE(q->Locate("ID", 7));
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), longName);
    q->Next();
    check(*q, 8, "after the long text");
}

}  // namespace

namespace {

// A query's parameters follow its text as it switches back and forth: each text its own binds,
// once each, none from a string, a comment or a quoted name.
TEST_F(DataSets, ParametersFollowEachTextOfTheQuery)
{
    TQuery q;
    q.SetDatabaseName(db().DatabaseName());
    const QString primeiro = QStringLiteral("SELECT NOME, ID \":Y\" FROM NOVRA.ITEM_TESTE WHERE ID = :Id AND ':X' <> 'x' AND PEDIDO = :pedido OR ID = :ID -- :Z");
    const QString segundo = QStringLiteral("SELECT NOME FROM NOVRA.ITEM_TESTE WHERE PEDIDO = :PEDIDO /* :ID */");
    auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < q.Params.Count(); ++i)
            n << q.Params.Items(i)->Name();
        return n;
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        q.SQL.SetText(primeiro);
        EXPECT_EQ(nomes(), (QStringList{QStringLiteral("ID"), QStringLiteral("PEDIDO")}));
        q.ParamByName(QStringLiteral("ID"))->SetAsInteger(3);
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsInteger(9);
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Costela"));
        q.Close();
        q.SQL.SetText(segundo);
        EXPECT_EQ(nomes(), QStringList{QStringLiteral("PEDIDO")});
        EXPECT_EQ(q.ParamByName(QStringLiteral("PEDIDO"))->AsInteger(), 9) << "a name that stays keeps its value";
        q.ParamByName(QStringLiteral("PEDIDO"))->SetAsInteger(2);
        q.Open();
        EXPECT_EQ(q.RecordCount(), 2);
        q.Close();
    }
}

}  // namespace
