// The item editor's import data: the addition dialog's refusals in order and the addition written
// at once, the manufacturer and the exporter taken only among the active suppliers, the state
// search without "EX", the route that drops the maritime surcharge, the own-account import that
// drops the intermediary, and the opening's visibility from the stored values.
// The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <QRadioButton>

namespace {

// Each test starts with item 7001 of note 700 already in edit mode. Tests put values in with
// SetValue and call the forms' handlers directly, so a lookup normally run on leaving a field has
// to be triggered by hand.
class ItemImportacao : public NotaEntradaFixture {
public:
    void SetUp() override
    {
        // The base runs first because detalhe, dereferenced further down, is not set here.
        NotaEntradaFixture::SetUp();
        // The note and the item refer to the rows inserted before them by code, so keep this
        // order. The item starts with transport route 1, a surcharge of 25, intermediary type 2
        // and entity 100, which is the state the last test expects to find on opening.
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) "
                 "VALUES (903, 9003, 'Serra de carcaça importada', 'UN', 'E')",
                 "INSERT INTO NOVRA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'Central')",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME) VALUES ('EX', 'Exterior')",
                 "INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, NOTA_ENTRADA, "
                 "SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_ENTRADA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, IMPORTADA, ID_MODELO_DOCUMENTO_EFD) "
                 "VALUES (700, 1, 10, 1, 7000, '1', 'NFE', 'M', 'A', TRUNC(SYSDATE), TRUNC(SYSDATE), 1000, 1000, 0, 2)",
                 "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "VALOR_TOTAL, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, UNIDADE_ENTRADA, VALOR_DESCONTO_ITEM, "
                 "PERCENTUAL_DESCONTO_ITEM, UTILIZACAO, TPVIA_TRANSPORTE_INTERMEDIARIO, IMPORT_VALOR_ADICIONAL_RENOV, IMPORT_TIPO_INTERMEDIADOR, "
                 "IMPORT_ID_ENTIDADE_INTER) VALUES (7001, 700, 9003, 1, 1000, 1000, 1000, 1, 1, 'UN', 0, 0, 'C', 1, 25, 2, 100)",
             })
            host(QString::fromUtf8(sql));
        // The search form is a global that may already exist. The flag records that this fixture
        // created it, so TearDown deletes only its own.
        if (!F_PesquisaGlobal2) {
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
            pesquisaPropria = true;
        }
        editor = CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>();
        F_Nota_Entrada_Detalhe_Item_Novo = editor;
        // The editor works on the detail form's own data source, so a value set through i() and
        // one written by an editor handler land in the same record.
        editor->LigaItem(detalhe->DS_Item_Entrada);
        abreLista();
        // A failed assertion here leaves SetUp early, but TearDown still runs. The editor is
        // already assigned by then, so it is still released.
        ASSERT_TRUE(nota()->Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 700));
        // The query is closed and reopened so that it runs again with note 700 as its parameter.
        itens()->Close();
        itens()->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(700);
        itens()->Open();
        ASSERT_FALSE(itens()->IsEmpty());
        itens()->Edit();
        editor->abreAdicoes();
    }
    void TearDown() override
    {
        // The global is cleared before the delete so that it never points at a destroyed form.
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        delete editor;
        if (pesquisaPropria) {
            delete F_PesquisaGlobal2;
            F_PesquisaGlobal2 = nullptr;
        }
        // The base goes last because the editor is bound to a data source of detalhe.
        NotaEntradaFixture::TearDown();
    }
    TQuery *itens() { return detalhe->Q_Item_Entrada; }
    TField *i(const char *c) { return itens()->FieldByName(QString::fromLatin1(c)); }
    TField *a(const char *c) { return editor->Q_Adicao->FieldByName(QString::fromLatin1(c)); }
    // The group's n-th choice, as the user clicks it.
    static QRadioButton *opcao(TDBRadioGroup *g, int n) { return g->findChildren<QRadioButton *>().value(n); }
    // This counts rows in the table, not in the dataset, so an addition that is appended but not
    // yet written does not count.
    int adicoes() { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")).toInt(); }

    TF_Nota_Entrada_Detalhe_Item_Novo *editor = nullptr;
    bool pesquisaPropria = false;
};

TEST_F(ItemImportacao, TheAdditionIsRefusedWithoutNumberThenWithoutAnActiveManufacturerAndWrittenWhenComplete)
{
    TF_NotaEntradaDetalheItemAdicao_Novo *d = editor->adicao();
    d->LigaAdicao(editor->DS_Adicao);
    d->MainTable = editor->Q_Adicao;
    editor->Q_Adicao->Append();
    // The key and the parent item are expected right after Append, before any field is typed.
    EXPECT_GT(a("ID_ITEM_ENTRADA_ADICAO")->AsFloat(), 0);
    EXPECT_EQ(a("SEQUENCIAL_ITEM_ENTRADA")->AsInteger(), 7001);
    struct Passo {
        const char *nome;
        QVariant numero, fornecedor;
        QString aviso;  // empty: stored
    };
    // All steps work on the same pending record. The complete one must stay last, because each
    // refusal expects 0 rows and the complete step leaves 1.
    const Passo passos[] = {
        // Both missing: the number is asked first.
        {"vazia", QVariant(), QVariant(), QStringLiteral("O campo número adição deve ser informado!")},
        {"sem fabricante", QStringLiteral("1"), QVariant(), QStringLiteral("Código do Fabricante inválido ou não informado!")},
        // Supplier 12 is blocked: neither offered nor accepted.
        {"fabricante bloqueado", QStringLiteral("1"), 12, QStringLiteral("Código do Fabricante inválido ou não informado!")},
        {"completa", QStringLiteral("1"), 10, QString()},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        // Emptied per step, so the text checked below cannot come from an earlier refusal.
        dialogs->shown.clear();
        a("NUMERO_ADICAO")->SetValue(p.numero);
        a("CODIGO_FORNECEDOR")->SetValue(p.fornecedor);
        // SetValue moves no focus, so the exit handler is called to look up the manufacturer for
        // the new code.
        d->DBEditCodigoFabricanteExit(d->DBEditCodigoFabricante);
        if (!p.aviso.isEmpty())
            dialogs->expect(IDOK);
        // The answer to the warning is queued before this call, since Grava raises the dialog
        // while it runs.
        const QString r = tenta([&] { d->Grava(); });
        if (p.aviso.isEmpty()) {
            EXPECT_EQ(r, QString());
            EXPECT_TRUE(dialogs->shown.empty());
        } else {
            EXPECT_EQ(dialogs->lastText(), p.aviso);
            EXPECT_EQ(adicoes(), 0);
        }
    }
    EXPECT_EQ(adicoes(), 1);
    // The manufacturer is stored by its entity, and named by the supplier.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT CODIGO_FABRICANTE FROM NOVRA_MAT.ITEM_ENTRADA_ADICAO")).toString(), QStringLiteral("100"));
    // Reopening reads the addition back from the database, so the name checked next is not the one
    // left by typing. Code 10 was entered, 100 was stored, and the name shown is that of supplier
    // 10.
    editor->abreAdicoes();
    EXPECT_EQ(a("RAZAO_SOCIAL_FABRICANTE")->AsString(), QStringLiteral("Fornecedor Sul"));
}

TEST_F(ItemImportacao, TheExporterIsAnActiveSupplierAndTheStateSearchNeverOffersAbroad)
{
    // A null entidade means the code must resolve to no exporter, and razao is then empty.
    struct Caso {
        QVariant codigo;
        QVariant entidade;
        QString razao;
    };
    // The accepted code comes first on purpose: 12 must then clear the entity 100 and the name
    // that 10 left in the record.
    const Caso casos[] = {{10, 100, QStringLiteral("Fornecedor Sul")}, {12, QVariant(), QString()}, {99, QVariant(), QString()}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toString().toStdString());
        i("CODIGO_FORNECEDOR_EXPORTADOR")->SetValue(c.codigo);
        editor->DBEdtExportadorExit(editor->DBEdtExportador);
        EXPECT_EQ(i("ID_ENTIDADE_EXPORTADOR")->IsNull(), c.entidade.isNull());
        if (!c.entidade.isNull()) {
            EXPECT_EQ(i("ID_ENTIDADE_EXPORTADOR")->AsInteger(), c.entidade.toInt());
        }
        EXPECT_EQ(i("RAZAO_FORNECEDOR_EXPORTADOR")->AsString(), c.razao);
        EXPECT_EQ(i("CODIGO_FORNECEDOR_EXPORTADOR")->AsInteger(), c.codigo.toInt()) << "the code stays as typed";
    }
    // The states offered: all but "EX"; a typed "EX" has no name.
    ScopedModal modal;
    QStringList ufs;
    // The handler is registered before the click that opens the search. It fills ufs by reference,
    // so the list must still exist when the form is shown.
    modal->expect([&ufs](TForm *f) {
        auto *p = qobject_cast<TF_PesquisaGlobal2 *>(f);
        EXPECT_TRUE(p);
        if (p)
            for (p->Query->First(); !p->Query->Eof(); p->Query->Next())
                ufs << p->Query->Fields(0)->AsString();
        // Cancelling closes the search without choosing a state.
        return mrCancel;
    });
    editor->B_UF_DesembaracaoClick(editor->B_UF_Desembaracao);
    EXPECT_EQ(ufs, (QStringList{QStringLiteral("MT"), QStringLiteral("SP")}));
    // SetUp inserts "EX" into ESTADO, so the empty name shows that the lookup excludes it, not
    // that the row is absent.
    i("UF_DESEMBARACO")->SetValue(QStringLiteral("EX"));
    editor->DBEdit66Exit(editor->DBEdit66);
    EXPECT_TRUE(i("UF_DESEMBARACO_DESCRICAO")->AsString().isEmpty());
    i("UF_DESEMBARACO")->SetValue(QStringLiteral("MT"));
    editor->DBEdit66Exit(editor->DBEdit66);
    EXPECT_EQ(i("UF_DESEMBARACO_DESCRICAO")->AsString(), QStringLiteral("Mato Grosso"));
}

TEST_F(ItemImportacao, TheRouteAndTheFormOfTheImportDropWhatNoLongerApplies)
{
    // The opening shows what the stored values ask: maritime with its surcharge, an intermediary.
    editor->mostraImportacao();
    // isHidden reports the widget's own state. isVisible would also be false merely because the
    // form was never shown.
    EXPECT_FALSE(editor->DBEditValorAdicionalRenov->isHidden());
    EXPECT_FALSE(editor->edIntermediador->isHidden());
    EXPECT_DOUBLE_EQ(i("IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 25) << "the opening clears nothing";
    // "Aérea" after "Marítima": the surcharge goes to 0 and hides.
    opcao(editor->rgViaTransporteIntermediador, 3)->click();
    // The choices count from 0 and the stored values from 1, so choice 3 stores 4.
    EXPECT_EQ(i("TPVIA_TRANSPORTE_INTERMEDIARIO")->AsInteger(), 4);
    EXPECT_DOUBLE_EQ(i("IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 0);
    EXPECT_TRUE(editor->DBEditValorAdicionalRenov->isHidden());
    // Back to "Importação por conta própria": the intermediary goes.
    i("NOME_INTERMEDIADOR")->SetValue(QStringLiteral("Fornecedor Sul"));
    opcao(editor->rgTipoIntermediador, 0)->click();
    EXPECT_EQ(i("IMPORT_TIPO_INTERMEDIADOR")->AsInteger(), 1);
    EXPECT_TRUE(i("IMPORT_ID_ENTIDADE_INTER")->IsNull());
    // SetUp stores no name for the intermediary. One is set just before the click so that this
    // null proves it was cleared.
    EXPECT_TRUE(i("NOME_INTERMEDIADOR")->IsNull());
    EXPECT_TRUE(editor->edIntermediador->isHidden());
    // "Por conta e ordem" shows it again, empty.
    opcao(editor->rgTipoIntermediador, 1)->click();
    EXPECT_FALSE(editor->edIntermediador->isHidden());
}

}  // namespace
